#!/usr/bin/env python3
"""vistrel --png beside ansilove, the archives' renderer, on the same files in one run:
the time (wall, and user + system), the peak resident size and the picture's bytes of
each, per file and in total, with our figure as a share of ansilove's.  Both draw 8-pixel
cells (ansilove's default; --narrow for vistrel); --wide compares 9-pixel cells
(ansilove -b 9).  The two take turns on each file, each run REPEAT times, the fastest
kept, so both meet the same load on a busy machine.

    png_bench.py VISTREL [--samples ART_SAMPLES] [--wide] [--repeat N] [FILE...]

Without files it writes a mix of its own into a temporary directory: the mix of
make_release_mix.py (but its 50 MB of colour changes and its random bytes), 4 MB of scrolling colour art
and 4 MB of art placed with ESC[H; --samples adds every format art_samples writes
(BIN, XBin, ADF, iCE Draw, TundraDraw, PCBoard), 2000 rows each."""
import argparse
import pathlib
import random
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent


def run(command):
    """Wall seconds, CPU seconds and peak KiB of one run of the command, as GNU time
    measures them (a child of Python would count Python's own pages in its peak)."""
    result = subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(command), result.returncode, result.stderr))
    wall, user, system, peak = result.stderr.split()[-4:]
    return float(wall), float(user) + float(system), int(peak)


def best_of(command, repeat):
    runs = [run(command) for _ in range(repeat)]
    return min(r[0] for r in runs), min(r[1] for r in runs), max(r[2] for r in runs)


def positioned_art(size):
    """Colour art placed cell by cell with ESC[H on one page, its last row left alone so
    that no write at its end scrolls it."""
    rng = random.Random(7)
    out = bytearray()
    while len(out) < size:
        out += b"\x1b[%d;%dH\x1b[%d;%dm%c" % (rng.randint(1, 24), rng.randint(1, 80), rng.randint(30, 37),
                                              rng.randint(40, 47), rng.choice(b"\xb0\xb1\xb2\xdb\xdc\xdf"))
    return bytes(out)


def make_mix(directory, samples):
    subprocess.run([sys.executable, str(HERE / "make_release_mix.py"), str(directory)], check=True)
    (directory / "DENSE.SGR").unlink()  # 50 MB: minutes of ansilove for one figure
    (directory / "RANDOM.BIN").unlink()  # noise that each reads as another format
    sys.path.insert(0, str(HERE))
    import make_release_mix  # noqa: E402  (its art() makes the scrolling art)
    (directory / "SCROLL4M.ANS").write_bytes(make_release_mix.art(rows=16000))
    (directory / "PLACED4M.ANS").write_bytes(positioned_art(4 << 20))
    if samples:
        formats = directory / "formats"
        formats.mkdir()
        subprocess.run([samples, str(formats), "2000"], check=True)
        for kept in ("SAMPLE.BIN", "SAMPLE.XB", "PLAIN.XB", "SAMPLE.ADF", "SAMPLE.IDF", "SAMPLE.TND", "SAMPLE.PCB"):
            (formats / kept).rename(directory / kept)
    return sorted(p for p in directory.iterdir() if p.is_file())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("vistrel")
    parser.add_argument("files", nargs="*")
    parser.add_argument("--samples", help="the art_samples tool, to add every format")
    parser.add_argument("--wide", action="store_true", help="9-pixel cells")
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="png-bench-") as scratch:
        scratch = pathlib.Path(scratch)
        if args.files:
            files = [pathlib.Path(f) for f in args.files]
        else:
            (scratch / "mix").mkdir()
            files = make_mix(scratch / "mix", args.samples)
        ours_png, theirs_png = scratch / "ours.png", scratch / "theirs.png"
        width = [] if args.wide else ["--narrow"]
        theirs_width = ["-b", "9"] if args.wide else []
        print("%-14s %9s %9s %6s %8s %8s %6s %8s %8s %10s %10s %6s" %
              ("file", "KiB in", "ms", "", "cpu ms", "", "", "peak KiB", "", "PNG bytes", "", ""))
        print("%-14s %9s %9s %9s %6s %8s %8s %6s %8s %8s %10s %10s %6s" %
              ("", "", "ours", "ansilove", "ratio", "ours", "ansilove", "ratio", "ours", "ansilove", "ours",
               "ansilove", "ratio"))
        totals = [0.0] * 6
        for path in files:
            ours = best_of([args.vistrel, "--png", *width, str(path), str(ours_png)], args.repeat)
            theirs = best_of(["ansilove", "-q", *theirs_width, "-o", str(theirs_png), str(path)], args.repeat)
            ours_bytes, theirs_bytes = ours_png.stat().st_size, theirs_png.stat().st_size
            for k, value in enumerate((ours[0], theirs[0], ours[1], theirs[1], ours_bytes, theirs_bytes)):
                totals[k] += value
            print("%-14s %9d %9.1f %9.1f %6.2f %8.1f %8.1f %6.2f %8d %8d %10d %10d %6.2f" % (
                path.name[:14], path.stat().st_size // 1024, ours[0] * 1000, theirs[0] * 1000, ours[0] / theirs[0],
                ours[1] * 1000, theirs[1] * 1000, ours[1] / max(theirs[1], 1e-6), ours[2], theirs[2], ours_bytes,
                theirs_bytes, ours_bytes / theirs_bytes))
        print("%-14s %9s %9.1f %9.1f %6.2f %8.1f %8.1f %6.2f %8s %8s %10d %10d %6.2f" % (
            "all %d" % len(files), "", totals[0] * 1000, totals[1] * 1000, totals[0] / totals[1], totals[2] * 1000,
            totals[3] * 1000, totals[2] / max(totals[3], 1e-6), "", "", totals[4], totals[5], totals[4] / totals[5]))


if __name__ == "__main__":
    main()
