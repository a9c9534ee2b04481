"""A small drawing surface for the programs' screen art.

Draws code page 437 glyphs with attributes onto an 80 x 25 page and saves it as an
image source (the screen dump format: 25 lines of UTF-8 glyphs, then 25 lines of 80
two-digit hex attributes). Cells never drawn stay blank on attribute 00, which the
cruncher leaves unwritten at the end of a row.

Positions are 1-based (column 1-80, row 1-25), as everywhere in the programs.
"""

import os
import sys

IMAGES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "images"))

# Unicode glyph of every code page 437 byte as the dump format writes it
# (0 is U+2400, 255 is U+00A0; everything else as the terminal shows it).
_LOW = "\u2400\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C" \
       "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC"
_HIGH = "\u2302" + bytes(range(128, 256)).decode("cp437")
GLYPHS = _LOW + "".join(chr(c) for c in range(32, 127)) + _HIGH[:-1] + "\u00A0"
assert len(GLYPHS) == 256
BYTE_OF = {glyph: byte for byte, glyph in enumerate(GLYPHS)}


def glyph(byte):
    return GLYPHS[byte]


class Canvas:
    def __init__(self):
        self.cells = [[(32, 0x00) for _ in range(80)] for _ in range(25)]

    def put(self, column, row, character, attribute):
        """One cell; character is a byte or a one-character Unicode string."""
        if not (1 <= column <= 80 and 1 <= row <= 25):
            raise ValueError(f"cell {column},{row} is off the page")
        byte = character if isinstance(character, int) else BYTE_OF[character]
        self.cells[row - 1][column - 1] = (byte, attribute)

    def text(self, column, row, text, attribute):
        """Text in one attribute, left to right; text may hold any code page 437 glyph."""
        for i, character in enumerate(text):
            self.put(column + i, row, character, attribute)

    def faded_label(self, column, row, text, colours=(15, 7, 8), background=0):
        """A label fading from bright to dark: first character, second, the rest."""
        for i, character in enumerate(text):
            colour = colours[min(i, 2)]
            self.put(column + i, row, character, (background << 4) | colour)

    def placeholder(self, column, width, row, attribute=0x08):
        """A field's blank: "[" before the first cell, a dot per place, "]" after it."""
        self.put(column - 1, row, "[", attribute)
        for i in range(width):
            self.put(column + i, row, ".", attribute)
        self.put(column + width, row, "]", attribute)

    def fill(self, column, row, width, character, attribute):
        for i in range(width):
            self.put(column + i, row, character, attribute)

    def cell(self, column, row):
        return self.cells[row - 1][column - 1]

    def dump(self):
        lines = ["".join(GLYPHS[c] for c, _ in row).rstrip(" ") for row in self.cells]
        lines += ["".join("%02X" % a for _, a in row) for row in self.cells]
        return "\n".join(lines) + "\n"

    def save(self, path):
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(self.dump())


def save_image(canvas, image, check):
    """Writes images/IMAGE from the canvas; with check, writes nothing and stops with a
    message when the committed image is not what the canvas holds."""
    path = os.path.join(IMAGES, image)
    if not check:
        canvas.save(path)
        print("wrote images/" + image)
        return
    try:
        with open(path, encoding="utf-8", newline="\n") as source:
            committed = source.read()
    except FileNotFoundError:
        committed = None
    if committed != canvas.dump():
        sys.exit(f"images/{image} is not as its script draws it; run {os.path.basename(sys.argv[0])} again")


def check_option(usage):
    """True for a command line of "--check", False for none; anything else stops with
    the usage line."""
    arguments = sys.argv[1:]
    if arguments in ([], ["--check"]):
        return arguments == ["--check"]
    sys.exit("usage: " + usage)


def load(path):
    """A canvas from an image source."""
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    canvas = Canvas()
    for row in range(25):
        for column, character in enumerate(lines[row]):
            canvas.cells[row][column] = (BYTE_OF[character], 0)
    for row in range(25):
        attrs = lines[25 + row]
        for column in range(len(attrs) // 2):
            byte = canvas.cells[row][column][0]
            canvas.cells[row][column] = (byte, int(attrs[2 * column:2 * column + 2], 16))
    return canvas
