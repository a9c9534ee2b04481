#!/usr/bin/env python3
"""The art view's first page beside less's, on a pseudo-terminal of 80 x 25: from exec
to the first page on the terminal, for colour art of 152 KB, 4 MB and 100 MB (lines of
coloured blocks that scroll, as long art is drawn), named and piped to standard input.

    vistrel FILE        exec -> the status line of the first page ("rows 1-24/")
    less -R FILE        exec -> less's prompt below its first page
    cat FILE | vistrel -, cat FILE | less -R -: the same from a pipe

Each figure is the median of RUNS runs (default 15) in milliseconds, the two programs
taking turns on each file so that both meet the same load. The files are written into
a temporary directory first.

Usage: art_first_page_bench.py VISTREL [RUNS]"""

import os
import pathlib
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from startup_bench import Pty, environment  # noqa: E402

VISTREL_PAGE = b"rows 1-24/"
LESS_PROMPT = b"FIRSTPAGE"
SIZES = (("152 KB", 152 * 1024), ("4 MB", 4 << 20), ("100 MB", 100 << 20))


def art_line(n):
    blocks = b"".join(b"\x1b[%d;%dm\xdb\xb2\xb1" % (30 + (n + k) % 8, 40 + (n * 3 + k) % 8) for k in range(20))
    return blocks + b"\x1b[0m line %d\r\n" % n


def write_art(path, size):
    with open(path, "wb") as f:
        written, n = 0, 0
        while written < size:
            line = art_line(n)
            f.write(line)
            written += len(line)
            n += 1


def first_page(argv, marker, directory, piped_file=None):
    env = dict(environment(), LESS="", LESSOPEN="", LESSCLOSE="", COLORTERM="truecolor")
    if piped_file is not None:
        argv = ["sh", "-c", 'cat "$0" | exec "$@"', piped_file, *argv]
    run = Pty(argv, directory, env)
    try:
        return run.wait_for(marker) - run.started
    finally:
        run.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    vistrel = str(pathlib.Path(sys.argv[1]).resolve())
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    less = shutil.which("less")
    if less is None:
        sys.exit("less is needed (Debian package less)")
    print(f"first page from exec, median of {runs} runs, 80 x 25 pseudo-terminal (ms)")
    print(f"  {'file':22} {'vistrel':>9} {'less':>9} {'ratio':>7}")
    with tempfile.TemporaryDirectory() as directory:
        for label, size in SIZES:
            path = os.path.join(directory, "art.ans")
            write_art(path, size)
            for how, piped in (("named", None), ("piped", path)):
                ours = "-" if piped else "art.ans"
                times = {"vistrel": [], "less": []}
                for _ in range(runs):
                    times["vistrel"].append(first_page([vistrel, ours], VISTREL_PAGE, directory, piped))
                    times["less"].append(first_page([less, "-R", "-Ps" + LESS_PROMPT.decode(), ours], LESS_PROMPT,
                                                    directory, piped))
                v = statistics.median(times["vistrel"]) * 1000
                l_ms = statistics.median(times["less"]) * 1000
                print(f"  {label + ', ' + how:22} {v:9.1f} {l_ms:9.1f} {v / l_ms:6.1f}x")
            os.remove(path)


if __name__ == "__main__":
    main()
