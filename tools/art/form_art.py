"""Drawing application form pages from the form tables themselves.

A form's questions and placeholders come from its table in app/forms/, printed as JSON
by the form_fields tool (tools/form_fields.cpp), so the page art and the table the form
engine walks can never disagree: the page scripts draw their own decoration first, then
draw_fields puts every question and placeholder in place and refuses to draw over
anything the decoration left in its way.

Every page script takes the same options:
    --check             only say whether the committed images are as drawn; write nothing
    --form-fields PATH  the form_fields program (default: $ZOL_FORM_FIELDS, else the
                        newest one built under build*/)
"""

import argparse
import glob
import json
import os
import subprocess
import sys

from canvas import Canvas, save_image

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


def options():
    """The page scripts' command line (see the paragraph above)."""
    parser = argparse.ArgumentParser(description=sys.modules["__main__"].__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="only say whether the committed images are as drawn; write nothing")
    parser.add_argument("--form-fields", metavar="PATH", help="the form_fields program")
    return parser.parse_args()


def _form_fields_program(given):
    if given:
        return given
    if os.environ.get("ZOL_FORM_FIELDS"):
        return os.environ["ZOL_FORM_FIELDS"]
    built = glob.glob(os.path.join(REPO, "build*", "tools", "form_fields"))
    if not built:
        raise SystemExit("form_fields is not built: run cmake --build --preset test --target form_fields, "
                         "or name it with --form-fields PATH")
    return max(built, key=os.path.getmtime)


def read_fields(kind, program=None):
    """The field entries of each page of the form KIND ("MUZ", "ART", "CODE", "LIT"),
    page by page, as dictionaries of FieldEntry's members."""
    output = subprocess.run([_form_fields_program(program), kind], check=True, capture_output=True, text=True)
    return json.loads(output.stdout)["pages"]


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


def save(page, image, check):
    """Writes the page's image source images/IMAGE; with check, only says whether the
    committed one is as drawn."""
    save_image(page, image, check)
