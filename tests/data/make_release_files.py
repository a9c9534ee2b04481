#!/usr/bin/env python3
"""Writes the small release files the viewer's golden tests render: colour art with
cursor movement, an NFO of 80-character lines and a text longer than 400 lines."""
import pathlib

HERE = pathlib.Path(__file__).parent
ESC = b"\x1b["


def sauce(title, author):
    record = b"SAUCE00" + title.encode().ljust(35) + author.encode().ljust(20)
    return b"\x1a" + record.ljust(128, b"\0")


def art():
    out = bytearray(ESC + b"0m" + ESC + b"2J")
    # A sky of shaded blocks, bright on blue, drawn row by row with positioning.
    for row in range(1, 6):
        out += ESC + b"%d;1H" % row + ESC + b"1;36;44m"
        out += bytes([0xB0, 0xB1, 0xB2, 0xDB][(row + c) % 4] for c in range(40))
    # The group's name in big blocks, moved into place with C, A and s/u.
    out += ESC + b"0;1;33m" + ESC + b"8;10H" + ESC + b"s"
    for line in (b"\xdb\xdb\xdb  \xdb\xdb  \xdb", b"  \xdb  \xdb  \xdb \xdb", b"\xdb\xdb\xdb  \xdb\xdb  \xdb\xdb\xdb"):
        out += line + ESC + b"u" + ESC + b"B" + ESC + b"s"
    out += ESC + b"0;31;47m" + ESC + b"12;30H" + b" -Zol- 1995 " + ESC + b"K"
    out += ESC + b"0m" + ESC + b"15;1H" + ESC + b"5;35mblinking" + ESC + b"0m " + ESC + b"7mreverse" + ESC + b"0m\r\n"
    out += ESC + b"3C" + ESC + b"32mgreen after three " + ESC + b"1Dback\r\n" + ESC + b"0m"
    return bytes(out) + sauce("Zol colours", "tester")


def nfo():
    bar = b"\xcd" * 78
    lines = [b"\xc9" + bar + b"\xbb"]
    for text in ("Zol Release Notes", "", "Group ......... Zol", "Date .......... 1995",
                 "Files ......... 3", "", "Every line here is exactly eighty characters,",
                 "as the boxes of release notes often are.", "", "Greets to everyone out there"):
        lines.append(b"\xba " + text.encode().ljust(76) + b" \xba")
    lines.append(b"\xc8" + bar + b"\xbc")
    return b"\r\n".join(lines) + b"\r\n" + sauce("Zol release notes", "tester")


def long_text():
    return b"".join(b"Greets line %03d to the scene\r\n" % n for n in range(1, 451))


(HERE / "ZOLART.ANS").write_bytes(art())
(HERE / "RELEASE.NFO").write_bytes(nfo())
(HERE / "GREETS.LIT").write_bytes(long_text())
