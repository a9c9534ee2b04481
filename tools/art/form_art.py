"""Drawing application form pages from the form tables themselves.

A form's questions and placeholders are read out of its table file in app/forms/, so
the page art and the table the form engine walks can never disagree: the page scripts
draw their own decoration first, then draw_fields puts every question and placeholder
in place and refuses to draw over anything the decoration left in its way.
"""

import os
import re
import sys

from canvas import Canvas

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

LABEL_COLOURS = (15, 7, 8)
CODE_LABEL_COLOURS = (10, 2, 8)
DOTS = 0x08  # placeholders, separators and rules: dark grey on black

# The marks drawn before and after a field's places, by placeholder kind.
_MARKS = {
    "brackets": ("[", "]"),
    "phone_area": ("(", ")"),
    "phone_exchange": (")", "-"),
    "phone_number": ("-", None),
    "time_hours": ("[", ":"),
    "time_minutes": (":", "]"),
}

_ARRAY = re.compile(r"constexpr FieldEntry (\w+)\[\] = \{\n(.*?)\n\};", re.S)
_MEMBER = re.compile(r'\.(\w+) = ("(?:[^"\\]|\\.)*"|[^,}]+)')
_DEFAULTS = {"mode": "set", "label": "", "label_column": 0, "label_row": 0,
             "placeholder": "brackets", "blank": ""}


def read_fields(table_file):
    """The field entries of every FieldEntry array of a table file, by array name."""
    with open(os.path.join(REPO, table_file), encoding="ascii") as source:
        text = source.read()
    arrays = {}
    for name, body in _ARRAY.findall(text):
        entries = []
        for line in body.split("\n"):
            line = line.split("//")[0].strip()
            if not line:
                continue
            entry = dict(_DEFAULTS)
            for key, value in _MEMBER.findall(line):
                entry[key] = value[1:-1] if value.startswith('"') else (
                    int(value) if value.strip().isdigit() else value.strip())
            entries.append(entry)
        arrays[name] = entries
    return arrays


class Page(Canvas):
    """A form page: a canvas that knows which cells its fields need."""

    def __init__(self):
        super().__init__()
        self.claimed = set()

    def claim(self, column, row, character, attribute):
        """Draws a cell for a field; a cell already drawn otherwise is a layout fault."""
        if (column, row) in self.claimed and self.cell(column, row) == (ord(character), attribute):
            return  # a separator two parts of one placeholder share
        if (column, row) in self.claimed or self.cell(column, row) != (32, 0):
            raise ValueError(f"cell {column},{row} is wanted by a field but already drawn")
        self.put(column, row, character, attribute)
        self.claimed.add((column, row))

    def keep_blank(self, column, row):
        if self.cell(column, row) != (32, 0):
            raise ValueError(f"cell {column},{row} must stay blank next to a field")
        self.claimed.add((column, row))

    def question(self, column, row, text, colours=LABEL_COLOURS):
        """A question fading from bright to dark: first character, second, the rest."""
        for i, character in enumerate(text):
            self.claim(column + i, row, character, colours[min(i, 2)])

    def draw_fields(self, entries, colours=LABEL_COLOURS):
        for entry in entries:
            column, row, width = entry["column"], entry["row"], entry["width"]
            if entry["label"]:
                self.question(entry["label_column"], entry["label_row"], entry["label"], colours)
                if entry["label_row"] == row:
                    for gap in range(entry["label_column"] + len(entry["label"]), column - 1):
                        self.keep_blank(gap, row)
            before, after = _MARKS[entry["placeholder"]]
            self.claim(column - 1, row, before, DOTS)
            blank = entry["blank"] or "." * width
            assert len(blank) == width, f"blank of field {column},{row} is not {width} wide"
            for i, character in enumerate(blank):
                self.claim(column + i, row, character, DOTS)
            if after:
                self.claim(column + width, row, after, DOTS)

    def rule(self, row, first, last, header, header_column, colours=LABEL_COLOURS):
        """A rule of "─" in dark grey with the page's header text in it."""
        self.fill(first, row, last - first + 1, "─", DOTS)
        for i, character in enumerate(header):
            self.put(header_column + i, row, character, colours[min(i, 2)])


def tag(page, row, text, last, colours=LABEL_COLOURS, lead=6):
    """A small section tag ending at column last: a short rule, a dot, the text."""
    first = last - len(text) - lead - 1
    page.fill(first, row, lead - 1, "─", DOTS)
    page.put(first + lead - 1, row, "∙", colours[1])
    page.faded_label(first + lead + 1, row, text, colours)


def spaced(page, column, row, text, colours=LABEL_COLOURS):
    """Letter-spaced text, its first letter bright, the rest dimmer."""
    for i, character in enumerate(text):
        page.put(column + 2 * i, row, character, colours[0] if i == 0 else colours[1])


# The group's small emblem, six columns by two rows, the same on every page that has it.
EMBLEM = ("▀▀▀██▀", "▄██▄▄▄")


def emblem(page, column):
    for row, line in enumerate(EMBLEM, 1):
        page.text(column, row, line, DOTS)


def badge(page, column, colour):
    """The emblem between two shaded bars that brighten towards it."""
    emblem(page, column)
    for row in (1, 2):
        page.text(column - 9, row, "░░▒▒▓▓", colour)
        page.text(column + 9, row, "▓▓▒▒░░", colour)


def save(page, image):
    """Writes the page's image source; with --check, only says whether it is up to date."""
    path = os.path.join(REPO, "images", image)
    if "--check" not in sys.argv[1:]:
        page.save(path)
        return
    with open(path, encoding="utf-8", newline="\n") as source:
        if source.read() != page.dump():
            raise SystemExit(f"images/{image} is not as its script draws it; run the script")
