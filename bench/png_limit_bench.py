#!/usr/bin/env python3
"""What vistrel --png's pixel limit costs: wall time, CPU time and peak memory of one
run each, for
    over the limit   a 300 KB file of 100,000 lines of "x" with SAUCE width 1000, whose
                     picture would be 9000 x 1,600,000 pixels: refused with its size
    at the limit     80-column art of 17,361 rows, 720 x 277,776 pixels (just under the
                     default limit of 200 million): written
    a screen         80 x 25 of art, 720 x 400 pixels: written
and, with --unbounded, the 300 KB file drawn in full (--max-pixels raised), which is
what every such file cost before the limit (minutes, and a picture of gigabytes).

Usage: png_limit_bench.py VISTREL [--unbounded]"""

import os
import pathlib
import subprocess
import sys
import tempfile
import time


def sauce(text_bytes, width):
    return (b"\x1aSAUCE00" + b" " * 75 + b"19950814" + text_bytes.to_bytes(4, "little") + b"\x01\x01" +
            width.to_bytes(2, "little") + bytes(30))


def art(rows, width):
    text = b"x\r\n" * rows
    return text + sauce(len(text), width)


def run(vistrel, directory, arguments):
    """Status, wall seconds, CPU seconds, peak resident megabytes and the message."""
    started = time.perf_counter()
    process = subprocess.Popen([vistrel, "--png", *arguments], cwd=directory, stdin=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    message = process.stderr.read().decode(errors="replace").strip()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - started
    process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, message


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    vistrel = str(pathlib.Path(sys.argv[1]).resolve())
    cases = [
        ("over the limit (refused)", "wide.ans", art(100000, 1000), []),
        ("at the limit (written)", "tall.ans", art(17361, 80), []),
        ("a screen (written)", "screen.ans", art(25, 80), []),
    ]
    if "--unbounded" in sys.argv[2:]:
        cases.append(("over the limit, raised (written)", "wide.ans", art(100000, 1000),
                      ["--max-pixels=20000000000"]))
    print(f"{'vistrel --png':34} {'status':>6} {'wall s':>8} {'CPU s':>8} {'peak MB':>8}  picture")
    with tempfile.TemporaryDirectory() as directory:
        for what, name, data, options in cases:
            pathlib.Path(directory, name).write_bytes(data)
            status, wall, cpu, peak, message = run(vistrel, directory, [*options, name, "out.png"])
            picture = pathlib.Path(directory, "out.png")
            shown = f"{picture.stat().st_size / 1e6:.1f} MB" if status == 0 else message
            print(f"{what:34} {status:6} {wall:8.2f} {cpu:8.2f} {peak:8.1f}  {shown}")
            picture.unlink(missing_ok=True)


if __name__ == "__main__":
    main()
