#!/usr/bin/env python3
"""Installs the build into a scratch prefix and runs the installed programs' command
lines: --help and --version answer on standard output with status 0, the help in lines
that fit the 80-column terminal without wrapping (79 columns); an unknown option,
or any argument to zolapp (a directory included), is refused with one line on standard
error and status 2; vistrel --png writes a picture without a terminal. The desktop
entries pass desktop-file-validate, and every art type of the installed MIME file is
what xdg-mime finds for a file its glob names (with the prefix as the only data
directory) and is offered by vistrel's entry.

    installed_programs.py CMAKE BUILD_DIR VERSION PROGRAM...
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def run(program, *args, cwd):
    return subprocess.run([str(program), *args], cwd=cwd, capture_output=True, stdin=subprocess.DEVNULL,
                          timeout=30)


def check(failures, condition, what):
    if not condition:
        failures.append(what)


def check_desktop(failures, prefix, scratch):
    entries = sorted((prefix / "share/applications").glob("*.desktop"))
    validated = subprocess.run(["desktop-file-validate", *map(str, entries)], capture_output=True, text=True)
    check(failures, len(entries) == 2 and validated.returncode == 0 and not validated.stdout + validated.stderr,
          f"desktop-file-validate: {validated.stdout}{validated.stderr}")
    offered = next((line.split("=", 1)[1].split(";") for line in
                    (prefix / "share/applications/vistrel.desktop").read_text().splitlines()
                    if line.startswith("MimeType=")), [])
    check(failures, "inode/directory" not in offered, "vistrel's entry offers itself for every folder")
    art = next((prefix / "share/zol/sample-release").glob("*.ANS"))
    namespace = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
    environment = {"PATH": os.environ["PATH"], "HOME": scratch, "XDG_DATA_HOME": f"{scratch}/data-home",
                   "XDG_DATA_DIRS": str(prefix / "share")}
    types = ElementTree.parse(prefix / "share/mime/packages/zol.xml").getroot().findall("m:mime-type", namespace)
    check(failures, types, "the MIME file holds no type")
    for mime_type in types:
        kind = mime_type.get("type")
        check(failures, kind in offered, f"vistrel's entry does not offer itself for {kind}")
        for glob in mime_type.findall("m:glob", namespace):
            # Releases name their files in capitals.
            named = pathlib.Path(scratch) / glob.get("pattern").replace("*", "ART").upper()
            named.write_bytes(art.read_bytes())
            found = subprocess.run(["xdg-mime", "query", "filetype", str(named)], capture_output=True, text=True,
                                   env=environment).stdout.strip()
            check(failures, found == kind, f"xdg-mime finds {found!r} for {named.name}, not {kind}")


def main():
    cmake, build, version, *programs = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        prefix = pathlib.Path(scratch) / "prefix"
        work = pathlib.Path(scratch) / "work"
        work.mkdir()
        installed = subprocess.run([cmake, "--install", build, "--prefix", str(prefix)], capture_output=True, text=True)
        if installed.returncode != 0:
            print(installed.stdout + installed.stderr)
            return 1
        release = prefix / "share/zol/sample-release"
        check(failures, release.is_dir() and {".NFO", ".ANS", ".LIT"} <= {p.suffix for p in release.iterdir()},
              f"{release} lacks .NFO, .ANS or .LIT files")
        for name in programs:
            program = prefix / "bin" / name
            check(failures, (prefix / "share/man/man6" / f"{name}.6.gz").is_file(), f"no manual page for {name}")

            shown = run(program, "--help", cwd=work)
            check(failures, shown.returncode == 0 and shown.stdout.startswith(f"Usage: {name}".encode())
                  and shown.stdout[len(f"Usage: {name}")] in b"\n "
                  and shown.stderr == b"", f"{name} --help: status {shown.returncode}, {shown.stdout[:40]!r}")
            for line in shown.stdout.decode().splitlines():
                check(failures, len(line) <= 79, f"{name} --help: a line of {len(line)} columns: {line!r}")

            shown = run(program, "--version", cwd=work)
            check(failures, shown.returncode == 0 and shown.stdout == f"{name} {version}\n".encode()
                  and shown.stderr == b"", f"{name} --version: status {shown.returncode}, {shown.stdout!r}")

            # A terminal title sequence in an argument is shown as text, not sent.
            refusals = [["--frobnicate"], ["-h"], ["--help", "--version"], ["\x1b]0;x\x07"]]
            if name == "zolapp":
                refusals.append([str(release)])
            for args in refusals:
                refused = run(program, *args, cwd=work)
                lines = refused.stderr.decode(errors="replace").splitlines()
                check(failures, refused.returncode == 2 and refused.stdout == b"" and len(lines) == 1
                      and lines[0].startswith(f"{name}: ") and b"\x1b" not in refused.stderr,
                      f"{name} {args!r}: status {refused.returncode}, stderr {refused.stderr!r}")
            if name == "vistrel":
                picture = work / "zol95.png"
                made = run(program, "--png", str(release / "ZOL95.NFO"), str(picture), cwd=work)
                check(failures, made.returncode == 0 and picture.read_bytes().startswith(b"\x89PNG"),
                      f"vistrel --png: status {made.returncode}, stderr {made.stderr!r}")
        check_desktop(failures, prefix, scratch)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
