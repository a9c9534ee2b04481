#!/usr/bin/env python3
"""Builds the programs as the package is built (the release preset: optimised, with
Debian's hardening flags) in a build directory of its own, with warnings as errors, so
that a warning only the optimised build shows fails here; makes the Debian package of
that build in a scratch directory and checks it: its dependencies name the runtime
libraries the programs link, as dpkg-shlibdeps finds them; it carries the programs,
their manual pages, the sample release, the copyright file and the changelog; lintian
finds neither error nor warning nor a hardening tag in it; and hardening-check finds
every hardening feature in both programs.

    debian_package.py SOURCE_DIR BUILD_DIR CMAKE CPACK JOBS DEPENDENCY... -- FILE...
"""
import os
import pathlib
import subprocess
import sys
import tempfile

PROGRAMS = ["usr/bin/zolapp", "usr/bin/vistrel"]


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def build(cmake, source, build_dir, jobs):
    """The release build in build_dir (kept between runs, so that a rerun only builds
    what changed), warnings as errors; the output of the step that failed, or None."""
    steps = [[cmake, "-S", source, "--preset", "release", "-B", build_dir, "-DZOL_WERROR=ON"],
             [cmake, "--build", build_dir, "--parallel", jobs]]
    for step in steps:
        done = run(*step)
        if done.returncode != 0:
            return done.stdout + done.stderr
    return None


def hardening_check_options():
    """hardening-check also asks for control-flow protection, which dpkg-buildflags
    gives only where the system has it (Debian 12's C start-up files lack the marks, so
    no program linked there has it): asked for where the build flags hold it."""
    flags = run("dpkg-buildflags", "--get", "CFLAGS",
                env={**os.environ, "DEB_BUILD_MAINT_OPTIONS": "hardening=+all"}).stdout
    return [] if "-fcf-protection" in flags else ["--nocfprotection"]


def main():
    source, build_dir, cmake, cpack, jobs, *rest = sys.argv[1:]
    separator = rest.index("--")
    dependencies, files = rest[:separator], rest[separator + 1:]
    failed = build(cmake, source, build_dir, jobs)
    if failed is not None:
        print(failed)
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        built = run(cpack, "--config", f"{build_dir}/CPackConfig.cmake", "-B", scratch)
        if built.returncode != 0:
            print(built.stdout + built.stderr)
            return 1
        package = next(pathlib.Path(scratch).glob("*.deb"))
        depends = run("dpkg-deb", "--field", str(package), "Depends", check=True).stdout
        contents = run("dpkg-deb", "--contents", str(package), check=True).stdout
        description = run("dpkg-deb", "--field", str(package), "Description", check=True).stdout
        # Hardening tags are only shown with the informational ones.
        linted = run("lintian", "--fail-on", "error,warning", "--display-info", str(package))
        unpacked = pathlib.Path(scratch) / "unpacked"
        run("dpkg-deb", "--extract", str(package), str(unpacked), check=True)
        hardened = run("hardening-check", *hardening_check_options(), *[str(unpacked / p) for p in PROGRAMS])
    named = [entry.split()[0] for entry in depends.split(",") if entry.strip()]
    failures = [f"Depends ({depends.strip()}) names no {d}*" for d in dependencies
                if not any(n.startswith(d) for n in named)]
    packaged = {line.split(" ./", 1)[-1] for line in contents.splitlines()}
    failures += [f"the package lacks {f}" for f in files + ["usr/share/doc/zol/copyright",
                                                            "usr/share/doc/zol/changelog.gz"]
                 if f not in packaged]
    if len(description.splitlines()) < 3:
        failures.append("the description has no long part")
    tags = [line for line in (linted.stdout + linted.stderr).splitlines()
            if line.startswith(("E:", "W:")) or ": hardening-" in line]
    if linted.returncode != 0 or tags:
        failures.append("lintian: " + "\n".join(tags or [linted.stdout + linted.stderr]))
    if hardened.returncode != 0:
        failures.append("hardening-check:\n" + hardened.stdout + hardened.stderr)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
