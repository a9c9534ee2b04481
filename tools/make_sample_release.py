#!/usr/bin/env python3
"""Builds the bundled sample release: Zol's 1995 pack of .NFO, .ANS and .LIT files.

The texts come from tools/art/release/*.txt (UTF-8, with @X marks that switch the
foreground to colour X, 0-F, and @@ for a literal @); the three ANSI pictures are drawn
here, with half blocks standing for two square pixels a cell. Every file is written in
code page 437 with CR LF line ends and no line wider than 79 columns, so that a viewer
which wraps at column 80 keeps one file line on one screen row. Most files end in a
SAUCE record after a Ctrl-Z. The output is the same on every run.

    tools/make_sample_release.py [OUTPUT_DIRECTORY]   (default: sample-release/)
    tools/make_sample_release.py --check [DIRECTORY]  exit 1 if a file is not as generated
"""

import math
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "art", "release")
MaxColumns = 79

# ANSI colour number of each attribute colour 0-7 (the reverse of the 30-37 table).
ANSI_OF = [0, 4, 2, 6, 1, 5, 3, 7]


# --- ANSI encoding -------------------------------------------------------------------

def sgr(current, wanted):
    """The SGR sequence that turns attribute current into wanted ('' when equal).

    Bright and blink are only ever switched off by a full reset (0), as ANSI editors
    did: code 2 means faint to a modern terminal, not "bright off"."""
    if current == wanted:
        return ""
    codes = []
    if (current & 0x08 and not wanted & 0x08) or (current & 0x80 and not wanted & 0x80):
        codes.append(0)
        current = 0x07
    if wanted & 0x08 and not current & 0x08:
        codes.append(1)
    if wanted & 0x80 and not current & 0x80:
        codes.append(5)
    if (wanted & 7) != (current & 7):
        codes.append(30 + ANSI_OF[wanted & 7])
    if (wanted >> 4) & 7 != (current >> 4) & 7:
        codes.append(40 + ANSI_OF[(wanted >> 4) & 7])
    return "\x1b[" + ";".join(str(c) for c in codes) + "m"


def encode_cells(rows):
    """Rows of (character, attribute) cells as ANSI text lines.

    Blank cells on black are skipped with cursor-forward moves and trailing ones are
    dropped; a line whose colours end on a background is reset before its line end, so
    that a scroll never fills the next row with that background."""
    lines = []
    attribute = 0x07
    for row in rows:
        assert len(row) <= MaxColumns, "row wider than 79 columns"
        last = len(row)
        while last > 0 and row[last - 1][0] == " " and not row[last - 1][1] & 0x70:
            last -= 1
        out = []
        column = 0
        while column < last:
            character, wanted = row[column]
            if character == " " and not wanted & 0x70:
                run = column
                while run < last and row[run][0] == " " and not row[run][1] & 0x70:
                    run += 1
                count = run - column
                if count < 4 and not attribute & 0x70:
                    out.append(" " * count)
                else:
                    out.append("\x1b[%dC" % count if count > 1 else "\x1b[C")
                column = run
                continue
            out.append(sgr(attribute, wanted))
            attribute = wanted
            out.append(character)
            column += 1
        if attribute & 0x70:
            out.append("\x1b[0m")
            attribute = 0x07
        lines.append("".join(out))
    return lines


def encode_marked_text(text):
    """Text with @X colour marks as ANSI text lines on black."""
    lines = []
    attribute = 0x07
    for source_line in text.rstrip("\n").split("\n"):
        out = []
        width = 0
        for piece in re.split(r"(@.)", source_line):
            if piece == "@@":
                out.append("@")
                width += 1
            elif len(piece) == 2 and piece[0] == "@":
                wanted = int(piece[1], 16)
                out.append(sgr(attribute, wanted))
                attribute = wanted
            else:
                out.append(piece)
                width += len(piece)
        assert width <= MaxColumns, "line wider than 79 columns: " + source_line
        lines.append("".join(out).rstrip(" "))
    return lines


# --- Half-block pictures --------------------------------------------------------------

class Picture:
    """A picture of square pixels, two to a text cell, with cells laid over them."""

    def __init__(self, columns, rows):
        self.columns = columns
        self.rows = rows
        self.pixels = [[0] * columns for _ in range(rows * 2)]
        self.overlay = {}

    def plot(self, x, y, colour):
        if 0 <= x < self.columns and 0 <= y < self.rows * 2:
            self.pixels[y][x] = colour

    def pixel(self, x, y):
        return self.pixels[y][x]

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.plot(x, y, colour)

    def ellipse(self, cx, cy, rx, ry, colour_at, inner=0.0):
        """Fills the ring between inner (0-1 of the radius) and the edge; colour_at
        gets the normalised distance from the centre and the pixel and gives its colour
        (None leaves it)."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                d = math.hypot((x - cx) / rx, (y - cy) / ry)
                if inner <= d <= 1.0:
                    colour = colour_at(d, x, y)
                    if colour is not None:
                        self.plot(x, y, colour)

    def cell(self, column, row, character, attribute):
        """A character cell over the pixels, 0-based."""
        self.overlay[(column, row)] = (character, attribute)

    def text(self, column, row, text, attribute):
        for i, character in enumerate(text):
            self.cell(column + i, row, character, attribute)

    def cells(self):
        rows = []
        for row in range(self.rows):
            line = []
            for column in range(self.columns):
                if (column, row) in self.overlay:
                    line.append(self.overlay[(column, row)])
                    continue
                line.append(half_block(self.pixels[row * 2][column], self.pixels[row * 2 + 1][column]))
            rows.append(line)
        return rows


def half_block(top, bottom):
    """The cell that shows pixel colours top over bottom. A background can only be
    dark (0-7), so of two bright pixels the upper one fills the cell."""
    if top == bottom:
        return (" ", 0x07) if top == 0 else ("█", top)
    if top == 0:
        return ("▄", bottom)
    if bottom == 0:
        return ("▀", top)
    if bottom < 8:
        return ("▀", top | bottom << 4)
    if top < 8:
        return ("▄", bottom | top << 4)
    return ("█", top)


class Lcg:
    """A fixed pseudo-random sequence, so the pictures never change between runs."""

    def __init__(self, seed):
        self.state = seed

    def next(self, limit):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % limit


def zol_logo():
    picture = Picture(79, 22)
    gradient = [15, 15, 11, 11, 11, 3, 3, 3, 9, 9, 9, 1, 1, 1]

    def letters(dx, dy, colour_of):
        # Z
        for y in range(6, 30):
            for x in range(5, 25):
                top = y < 10
                bottom = y >= 26
                diagonal = abs((x - 5) - (24 - 5) * (29 - y) / 23.0) < 3.2 and 10 <= y < 26
                if top or bottom or diagonal:
                    picture.plot(x + dx, y + dy, colour_of(y))
        # O
        picture.ellipse(40 + dx, 17.5 + dy, 11.5, 12, lambda d, x, y: colour_of(y - dy), inner=0.58)
        # L
        for y in range(6, 30):
            for x in range(56, 74):
                if x < 61 or y >= 26:
                    picture.plot(x + dx, y + dy, colour_of(y))

    letters(2, 2, lambda y: 8)
    letters(0, 0, lambda y: gradient[min(max((y - 6) // 2, 0), len(gradient) - 1)])

    # A band of shading behind the letters; cells with any letter in them stay clear.
    for row in range(2, 17):
        for column in range(0, 79):
            if picture.pixel(column, row * 2) or picture.pixel(column, row * 2 + 1):
                continue
            edge = min(column, 78 - column)
            shade = "▒" if edge > 30 else "░"
            if (column + row) % 2 == 0 or edge > 30:
                picture.cell(column, row, shade, 0x01)
    for column in range(79):
        picture.cell(column, 1, "▄", 0x01)
        picture.cell(column, 17, "▀", 0x01)

    tagline = "a r t   ∙   m u s i c   ∙   c o d e   ∙   l i t"
    start = (79 - len(tagline)) // 2
    for i, character in enumerate(tagline):
        picture.cell(start + i, 19, character, 0x0B if character.isalpha() else 0x08)
    picture.text(start + 14, 20, "since the winter of 1993", 0x07)
    picture.text(67, 21, "sm", 0x08)
    picture.text(69, 21, "!", 0x0F)
    picture.text(70, 21, "zol95", 0x08)
    return encode_cells(picture.cells())


def nightjar():
    picture = Picture(79, 32)
    # The moon, lit from the upper right, with a few darker seas.
    mx, my, radius = 58, 17, 10.5

    def moon(d, x, y):
        if d > 0.9:
            return 14
        if (x - 54) ** 2 + (y - 14) ** 2 < 5 or (x - 61) ** 2 + (y - 21) ** 2 < 7 or (x - 57) ** 2 + (y - 22) ** 2 < 2:
            return 7
        return 15

    picture.ellipse(mx, my, radius, radius, moon)
    # The nightjar, wings spread, crossing the moon.
    bird = ["xx...................xx",
            ".xxx...............xxx.",
            "...xxx....xxx....xxx...",
            ".....xxxxxxxxxxxxx.....",
            ".......xxxxxxxxx.......",
            "..........xxx..........",
            "..........xxx..........",
            "...........x..........."]
    for dy, line in enumerate(bird):
        for dx, mark in enumerate(line):
            if mark == "x":
                picture.plot(46 + dx, 13 + dy, 0)
    # The water tower on its legs, its moonlit side to the right.
    for y in range(22, 33):
        for x in range(11, 28):
            if abs(x - 19.5) <= 8.5 - max(0, 24 - y) * 1.5:
                picture.plot(x, y, 7 if x > 23 else 8)
    picture.fill(10, 33, 29, 34, 8)
    picture.fill(26, 33, 29, 34, 7)
    for leg_x in (12, 19, 26):
        picture.fill(leg_x, 35, leg_x + 1, 49, 8)
    for y in (39, 44):
        picture.fill(12, y, 27, y, 8)
    # Hills with houses, a few windows still lit.
    for x in range(79):
        ridge = 46 + int(3 * math.sin(x / 9.0) + 2 * math.sin(x / 4.3))
        for y in range(ridge, 52):
            picture.plot(x, y, 1 if y < ridge + 2 else 8)
    for house_x, width in ((34, 6), (42, 4), (64, 7), (73, 5)):
        picture.fill(house_x, 45, house_x + width, 51, 8)
        picture.plot(house_x + 2, 47, 14)
    # The lake, with the moon broken up in its ripples.
    random = Lcg(1995)
    for y in range(52, 64):
        for x in range(79):
            picture.plot(x, y, 1)
            if abs(x - mx) < 9 - (y - 52) // 3 and random.next(3) == 0:
                picture.plot(x, y, 14 if random.next(2) else 15)
            elif random.next(23) == 0:
                picture.plot(x, y, 3)
    # Stars in the empty sky, some of them twinkling.
    random = Lcg(814)
    for row in range(0, 22):
        for column in range(79):
            if picture.pixel(column, row * 2) or picture.pixel(column, row * 2 + 1):
                continue
            if abs(column - mx) < 14 and abs(row * 2 - my) < 14:
                continue
            roll = random.next(60)
            if roll == 0:
                picture.cell(column, row, "*", 0x8F)
            elif roll < 3:
                picture.cell(column, row, "∙", 0x07)
            elif roll < 6:
                picture.cell(column, row, ".", 0x08)
    # The last light of the evening above the hills.
    for row in (20, 21):
        for column in range(79):
            if (column, row) in picture.overlay:
                continue
            if not picture.pixel(column, row * 2) and not picture.pixel(column, row * 2 + 1):
                picture.cell(column, row, "░" if row == 20 else "▒", 0x01)
    for column in range(79):
        picture.cell(column, 31, " ", 0x07)
    picture.text(2, 31, "n i g h t j a r", 0x0B)
    picture.text(20, 31, "∙", 0x08)
    picture.text(22, 31, "quill / zol 1995", 0x07)
    return encode_cells(picture.cells())


def tapedeck():
    picture = Picture(79, 22)
    # The shell of the cassette, with rounded corners and a darker rim.
    for y in range(1, 41):
        for x in range(6, 73):
            corner = min(x - 6, 72 - x, y - 1, 40 - y)
            if corner < 0 or (min(x - 6, 72 - x) < 2 and min(y - 1, 40 - y) < 2 and corner == 0):
                continue
            picture.plot(x, y, 4 if corner < 2 else 6)
    for x, y in ((9, 4), (69, 4), (9, 37), (69, 37), (39, 37)):
        picture.plot(x, y, 8)
    # The label and the window with its two reels and the tape between them.
    picture.fill(12, 5, 66, 27, 7)
    picture.fill(12, 8, 66, 9, 12)
    picture.fill(24, 16, 54, 26, 0)
    for cx in (31, 47):
        picture.ellipse(cx, 21, 4.5, 4.5, lambda d, x, y: 15 if d > 0.45 else (8 if d > 0.25 else 0))
    picture.fill(36, 19, 42, 23, 6)
    # The head opening at the bottom.
    for y in range(31, 41):
        inset = (40 - y) // 2
        picture.fill(20 + inset, y, 58 - inset, y, 8)
    for x in (27, 39, 51):
        picture.fill(x, 36, x + 1, 40, 0)

    picture.text(14, 3, "Z O L   M I X   9 5", 0x70)
    picture.text(45, 3, "side A", 0x74)
    picture.text(14, 5, "tinfoil ∙ morrow ∙ dr. tapehiss", 0x78)
    picture.text(14, 6, "90 min  ∙  chrome  ∙  do not tape over", 0x78)
    for column in range(79):
        picture.cell(column, 21, " ", 0x07)
    picture.text(2, 21, "t a p e d e c k", 0x0E)
    picture.text(20, 21, "∙", 0x08)
    picture.text(22, 21, "for the musicians of zol", 0x07)
    return encode_cells(picture.cells())


# --- Files ----------------------------------------------------------------------------

def sauce(title, author, date, data_size, file_type, lines):
    """A 128-byte SAUCE record, version 00: character data of 80 columns."""
    def field(text, size):
        data = text.encode("cp437")
        assert len(data) <= size, text
        return data + b" " * (size - len(data))

    record = b"SAUCE" + b"00" + field(title, 35) + field(author, 20) + field("Zol", 20)
    record += date.encode("ascii")
    record += struct.pack("<IBBHHHHBB", data_size, 1, file_type, 80, lines, 0, 0, 0, 0)
    record += b"\0" * 22
    assert len(record) == 128
    return record


def release_file(lines, record=None, clear_first=False):
    """The bytes of a release file: CR LF lines, then Ctrl-Z and the record if any."""
    head = "\x1b[0m\x1b[2J\x1b[H" if clear_first else ""
    data = (head + "\r\n".join(lines) + "\r\n").encode("cp437")
    if record is None:
        return data
    title, author, date = record
    file_type = 1 if b"\x1b" in data else 0
    return data + b"\x1a" + sauce(title, author, date, len(data), file_type, len(lines))


def read_source(name):
    with open(os.path.join(SOURCES, name), encoding="utf-8") as source:
        return source.read()


def plain_lines(text):
    lines = [line.rstrip(" ") for line in text.rstrip("\n").split("\n")]
    assert all(len(line) <= MaxColumns for line in lines)
    return lines


def release_files():
    """Every file of the release by name, as bytes."""
    return {
        "ZOL95.NFO": release_file(encode_marked_text(read_source("zol95.nfo.txt")),
                                  ("Zol 1995 release notes", "Ember Wren", "19950814")),
        "MEMBERS.NFO": release_file(encode_marked_text(read_source("members.nfo.txt")),
                                    ("Members and greetings", "Ember Wren", "19950812")),
        "ZOLLOGO.ANS": release_file(zol_logo(), ("The Zol logo", "Saltmarsh", "19950806"), clear_first=True),
        "NIGHTJAR.ANS": release_file(nightjar(), ("Nightjar over the water tower", "Quill", "19950722")),
        "TAPEDECK.ANS": release_file(tapedeck()),
        "COLDWIRE.LIT": release_file(plain_lines(read_source("coldwire.lit.txt"))),
        "ZOLNEWS.LIT": release_file(encode_marked_text(read_source("zolnews.lit.txt")),
                                    ("Zol News issue 3", "Ember Wren", "19950810")),
    }


def main(arguments):
    check = arguments[:1] == ["--check"]
    if check:
        arguments = arguments[1:]
    target = arguments[0] if arguments else os.path.join(HERE, "..", "sample-release")
    files = release_files()
    if check:
        stale = []
        for name, data in sorted(files.items()):
            try:
                with open(os.path.join(target, name), "rb") as existing:
                    if existing.read() == data:
                        continue
            except OSError:
                pass
            stale.append(name)
        for name in stale:
            print("not as generated: " + os.path.normpath(os.path.join(target, name)) +
                  " (run tools/make_sample_release.py)", file=sys.stderr)
        return 1 if stale else 0
    os.makedirs(target, exist_ok=True)
    for name, data in sorted(files.items()):
        with open(os.path.join(target, name), "wb") as out:
            out.write(data)
        print(os.path.normpath(os.path.join(target, name)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
