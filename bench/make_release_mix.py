#!/usr/bin/env python3
"""Writes a mix of release files for ansi_device_bench into a directory: dense colour
art, art with long coloured lines that wrap, a boxed NFO, a long text, about 50 MB of
dense colour changes and a few MB of random bytes.  make_release_mix.py DIR"""
import pathlib
import random
import sys

ESC = b"\x1b["
rng = random.Random(1995)


def art(rows=400):
    out = bytearray(ESC + b"0m" + ESC + b"2J")
    for _ in range(rows):
        column = 0
        while column < 79:
            if rng.random() < 0.15:
                skip = rng.randint(1, 6)
                out += ESC + b"%dC" % skip
                column += skip
                continue
            out += ESC + b"0;%s3%d;4%dm" % (b"1;" if rng.random() < 0.5 else b"", rng.randint(0, 7), rng.randint(0, 7))
            run = min(rng.randint(1, 8), 79 - column)
            out += bytes(rng.choice([0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE]) for _ in range(run))
            column += run
        out += b"\r\n"
    return bytes(out) + ESC + b"0m"


def nfo(lines=300):
    words = "release group crack intro greets members courier supply date size disks".split()
    out = [b"\xc9" + b"\xcd" * 78 + b"\xbb"]
    for _ in range(lines):
        text = " ".join(rng.choice(words) for _ in range(rng.randint(2, 11)))[:74]
        out.append(b"\xba  " + text.encode().ljust(74) + b"  \xba")
    out.append(b"\xc8" + b"\xcd" * 78 + b"\xbc")
    return b"\r\n".join(out) + b"\r\n"


def text(lines=2000):
    words = "the scene was alive that winter and every board carried our art".split()
    return b"".join(" ".join(rng.choice(words) for _ in range(rng.randint(6, 13))).encode() + b"\r\n"
                    for _ in range(lines))


def long_lines(rows=600):
    """Lines of 160 to 240 cells in short coloured runs, so that most rows end by wrapping."""
    out = bytearray(ESC + b"0m")
    for _ in range(rows):
        for _ in range(rng.randint(160, 240) // 4):
            out += ESC + b"%d;3%dm" % (rng.randint(0, 1), rng.randint(0, 7))
            out += bytes(rng.choice([0xB0, 0xB1, 0xB2, 0xDB]) for _ in range(4))
        out += b"\r\n"
    return bytes(out) + ESC + b"0m"


def dense_sgr(megabytes=50):
    """A colour change before every cell, the worst case for parameter parsing."""
    unit = bytearray()
    for i in range(4096):
        unit += ESC + b"%d;3%d;4%dm" % (rng.randint(0, 1), rng.randint(0, 7), rng.randint(0, 7))
        unit += bytes([0xDB if i % 2 else 0xB1])
    return bytes(unit) * (megabytes * 1000 * 1000 // len(unit))


def main():
    target = pathlib.Path(sys.argv[1])
    target.mkdir(parents=True, exist_ok=True)
    (target / "BIGART.ANS").write_bytes(art())
    (target / "NOTES.NFO").write_bytes(nfo())
    (target / "STORY.LIT").write_bytes(text())
    (target / "LONGLINE.ANS").write_bytes(long_lines())
    (target / "DENSE.SGR").write_bytes(dense_sgr())
    (target / "RANDOM.BIN").write_bytes(bytes(rng.getrandbits(8) for _ in range(4 * 1000 * 1000)))


if __name__ == "__main__":
    main()
