#!/usr/bin/env python3
"""Builds the Debian package of a build directory in a scratch directory and checks
that its dependencies name the runtime libraries the programs link, as dpkg-shlibdeps
finds them, that it carries the programs, their manual pages, the sample release, the
copyright file and the changelog, and that lintian finds neither error nor warning in it.

    debian_package.py CPACK BUILD_DIR DEPENDENCY... -- FILE...
"""
import pathlib
import subprocess
import sys
import tempfile


def main():
    cpack, build, *rest = sys.argv[1:]
    separator = rest.index("--")
    dependencies, files = rest[:separator], rest[separator + 1:]
    with tempfile.TemporaryDirectory() as scratch:
        built = subprocess.run([cpack, "--config", f"{build}/CPackConfig.cmake", "-B", scratch],
                               capture_output=True, text=True)
        if built.returncode != 0:
            print(built.stdout + built.stderr)
            return 1
        package = next(pathlib.Path(scratch).glob("*.deb"))
        depends = subprocess.run(["dpkg-deb", "--field", str(package), "Depends"], check=True,
                                 capture_output=True, text=True).stdout
        contents = subprocess.run(["dpkg-deb", "--contents", str(package)], check=True,
                                  capture_output=True, text=True).stdout
        description = subprocess.run(["dpkg-deb", "--field", str(package), "Description"], check=True,
                                     capture_output=True, text=True).stdout
        linted = subprocess.run(["lintian", "--fail-on", "error,warning", str(package)],
                                capture_output=True, text=True)
    named = [entry.split()[0] for entry in depends.split(",") if entry.strip()]
    failures = [f"Depends ({depends.strip()}) names no {d}*" for d in dependencies
                if not any(n.startswith(d) for n in named)]
    packaged = {line.split(" ./", 1)[-1] for line in contents.splitlines()}
    failures += [f"the package lacks {f}" for f in files + ["usr/share/doc/zol/copyright",
                                                            "usr/share/doc/zol/changelog.gz"]
                 if f not in packaged]
    if len(description.splitlines()) < 3:
        failures.append("the description has no long part")
    if linted.returncode != 0:
        tags = [line for line in (linted.stdout + linted.stderr).splitlines() if not line.startswith("running with root")]
        failures.append("lintian: " + "\n".join(tags))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
