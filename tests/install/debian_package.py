#!/usr/bin/env python3
"""Builds the Debian package of a build directory in a scratch directory and checks
that its dependencies name the runtime libraries the programs link, as dpkg-shlibdeps
finds them, and that it carries the programs, their manual pages and the sample release.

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
    named = [entry.split()[0] for entry in depends.split(",") if entry.strip()]
    failures = [f"Depends ({depends.strip()}) names no {d}*" for d in dependencies
                if not any(n.startswith(d) for n in named)]
    packaged = {line.split(" ./", 1)[-1] for line in contents.splitlines()}
    failures += [f"the package lacks {f}" for f in files if f not in packaged]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
