#!/usr/bin/env python3
"""Writes a corpus of varied art, NFO and ASCII files of our own making for the ANSI
benchmark's cold pass: colour art placed with cursor moves, art with a colour change
before every cell, lines that wrap, boxed NFOs with CR LF, plain text with line feeds
alone, BBS screens drawn by positions and erases, 24-bit colour art and iCE art, each
kind in files of a few to a hundred and fifty kilobytes, about 64 MB in all, more than
a processor's caches hold.  make_art_corpus.py DIR [MEGABYTES]"""
import pathlib
import random
import sys

ESC = b"\x1b["
rng = random.Random(2025)
BLOCKS = [0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE]
WORDS = ("release group crack intro greets members courier supply date size disks the scene was alive "
         "that winter and every board carried our art").split()


def sgr(*values):
    return ESC + b";".join(b"%d" % v for v in values) + b"m"


def placed_art(rows):
    out = bytearray(sgr(0) + ESC + b"2J" + ESC + b"H")
    for _ in range(rows):
        column = 0
        while column < 79:
            if rng.random() < 0.2:
                skip = rng.randint(1, 8)
                out += ESC + b"%dC" % skip
                column += skip
                continue
            out += sgr(0, *([1] if rng.random() < 0.4 else []), 30 + rng.randint(0, 7), 40 + rng.randint(0, 7))
            run = min(rng.randint(1, 10), 79 - column)
            out += bytes(rng.choice(BLOCKS) for _ in range(run))
            column += run
        out += b"\r\n"
    return bytes(out + sgr(0))


def dense_art(rows):
    out = bytearray()
    for _ in range(rows):
        for _ in range(79):
            out += sgr(rng.randint(0, 1), 30 + rng.randint(0, 7), 40 + rng.randint(0, 7)) + bytes([rng.choice(BLOCKS)])
        out += b"\r\n"
    return bytes(out + sgr(0))


def long_lines(rows):
    out = bytearray(sgr(0))
    for _ in range(rows):
        for _ in range(rng.randint(40, 60)):
            out += sgr(rng.randint(0, 1), 30 + rng.randint(0, 7)) + bytes(rng.choice(BLOCKS) for _ in range(4))
        out += b"\r\n"
    return bytes(out + sgr(0))


def nfo(lines):
    out = [b"\xc9" + b"\xcd" * 78 + b"\xbb"]
    for _ in range(lines):
        text = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 11)))[:74]
        out.append(b"\xba  " + text.encode().ljust(74) + b"  \xba")
    out.append(b"\xc8" + b"\xcd" * 78 + b"\xbc")
    return b"\r\n".join(out) + b"\r\n"


def ascii_text(lines):
    return b"".join(" ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 13))).encode() + b"\n"
                    for _ in range(lines))


def bbs_screens(screens):
    out = bytearray()
    for _ in range(screens):
        out += ESC + b"2J" + ESC + b"H" + sgr(1, 33, 44) + b" Zol BBS " + sgr(0)
        for row in range(3, 22):
            out += ESC + b"%d;5H" % row + sgr(1, 32) + b"[%c]" % rng.choice(b"ABCDEFGHMQ") + sgr(0)
            out += " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 5))).encode() + ESC + b"K"
        out += ESC + b"25;1H" + sgr(7) + b" time left %d " % rng.randint(1, 99) + sgr(0)
        for _ in range(rng.randint(4, 30)):
            out += ESC + b"24;1H" + b"Command: " + bytes(rng.choice(b"abcdefghij") for _ in range(5)) + b"\r\n"
    return bytes(out)


def rgb_art(rows):
    out = bytearray()
    for _ in range(rows):
        for _ in range(20):
            if rng.random() < 0.5:
                out += ESC + b"1;%d;%d;%dt" % (rng.randint(0, 255), rng.randint(0, 255), rng.randint(0, 255))
            else:
                out += ESC + b"38;2;%d;%d;%d;48;2;%d;%d;%dm" % tuple(rng.randint(0, 255) for _ in range(6))
            out += bytes(rng.choice(BLOCKS) for _ in range(4))
        out += sgr(0) + b"\r\n"
    return bytes(out)


def ice_art(rows):
    out = bytearray(ESC + b"?33h")
    for _ in range(rows):
        for _ in range(16):
            out += sgr(0, 5, 40 + rng.randint(0, 7), 30 + rng.randint(0, 7)) + bytes(rng.choice(BLOCKS) for _ in range(5))
        out += b"\r\n"
    return bytes(out + sgr(0))


# kind: (name's extension, how the file is drawn, the range of its size parameter)
KINDS = [
    (".ANS", placed_art, (60, 700)),
    (".ANS", dense_art, (20, 160)),
    (".ANS", long_lines, (40, 400)),
    (".NFO", nfo, (40, 700)),
    (".TXT", ascii_text, (100, 2000)),
    (".ANS", bbs_screens, (2, 40)),
    (".ANS", rgb_art, (20, 300)),
    (".ANS", ice_art, (30, 400)),
]


def main():
    target = pathlib.Path(sys.argv[1])
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 64
    target.mkdir(parents=True, exist_ok=True)
    written = 0
    number = 0
    while written < megabytes * 1000 * 1000:
        extension, draw, sizes = KINDS[number % len(KINDS)]
        data = draw(rng.randint(*sizes))
        (target / ("%s%04d%s" % (draw.__name__.upper()[:4], number, extension))).write_bytes(data)
        written += len(data)
        number += 1
    print("%d files, %.1f MB in %s" % (number, written / 1e6, target))


if __name__ == "__main__":
    main()
