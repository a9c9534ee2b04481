#!/usr/bin/env python3
"""Draws the four MUZ form pages (images/muz_page1.screen .. muz_page4.screen).

The questions and placeholders come from the form table in app/forms/muz_form.cpp
(through the form_fields tool), so the page art always matches the fields the program
edits: change the table, build form_fields, then run

    python3 tools/art/muz_pages.py [--check] [--form-fields PATH]

(--check: only say whether the committed images are as drawn; see form_art.py).

The art around them is drawn afterwards and never touches a cell the texts use, nor
the blank cell on either side of one, nor a row outside the page's own: page 1 keeps
to rows 1-22, page 3 to rows 2-20, page 4 to rows 1-14, page 2 to rows 1-24.
"""

import math

from canvas import Canvas
from form_art import EMBLEM, options, read_fields, save

DARK, GREY, WHITE, BLACK = 8, 7, 15, 0
RED, LIGHT_RED, BLUE = 4, 12, 1

BANDS_NOTE = (
    "(To Validate Your Techno/INDuSTRiAL knowledge please insert a [T]For Techno",
    "A [I]For Industrial Or [N]For Neither after the Folowing Band names)",
)


class Page:
    """A canvas that remembers which cells carry the page's texts, and keeps its art
    within the page's rows."""

    def __init__(self, first_row=1, last_row=24):
        self.canvas = Canvas()
        self.used = set()
        self.first_row = first_row
        self.last_row = last_row

    def _claim(self, column, row, length):
        for c in range(column - 1, column + length + 1):
            self.used.add((c, row))

    def text(self, column, row, text, attribute):
        self.canvas.text(column, row, text, attribute)
        self._claim(column, row, len(text))

    def label(self, column, row, text):
        self.canvas.faded_label(column, row, text)
        self._claim(column, row, len(text))

    def art(self, column, row, character, attribute):
        """An art cell, dropped where it would touch a text or leave the page's rows."""
        if 1 <= column <= 80 and self.first_row <= row <= self.last_row and (column, row) not in self.used:
            self.canvas.put(column, row, character, attribute)

    def art_text(self, column, row, text, attribute):
        for i, character in enumerate(text):
            if character != " ":
                self.art(column + i, row, character, attribute)

    def rule(self, row, header, header_column, first=DARK, last_column=80):
        """A horizontal rule of "─" with the page's header in it."""
        self.canvas.put(1, row, "─", first)
        self.canvas.fill(2, row, last_column - 1, "─", DARK)
        self.canvas.faded_label(header_column, row, header, (WHITE, GREY, GREY))
        for column in range(1, last_column + 1):
            self.used.add((column, row))


# What the page draws before and after a field's places, by placeholder kind.
AROUND = {
    "brackets": ("[", "]"),
    "phone_area": ("(", ")"),
    "phone_exchange": (None, "-"),
    "phone_number": (None, None),
    "time_hours": ("[", ":"),
    "time_minutes": (None, "]"),
}


def draw_fields(page, entries):
    for entry in entries:
        if entry["label"]:
            page.label(entry["label_column"], entry["label_row"], entry["label"])
        column, row, width = entry["column"], entry["row"], entry["width"]
        before, after = AROUND[entry["placeholder"]]
        page.text(column, row, "." * width, DARK)
        if before:
            page.text(column - 1, row, before, DARK)
        if after:
            page.text(column + width, row, after, DARK)


# ---- art pieces -------------------------------------------------------------------

SHADES = " ░▒▓█"


def shade(page, column, row, level, colour=DARK):
    """A cell of shading, level 0 (nothing) to 4 (full block)."""
    level = max(0, min(4, level))
    if level:
        page.art(column, row, SHADES[level], colour)


def emblem(page, column, row):
    """The group's small emblem, two rows of six cells, as on the other forms."""
    page.text(column, row, EMBLEM[0], DARK)
    page.text(column, row + 1, EMBLEM[1], DARK)


def speed_line(page, row, first, last, towards, character):
    """A broken line, solid next to the column it points at and breaking up into
    ever shorter dashes away from it, like the trail of something fast."""
    step = 1 if towards == first else -1
    column = towards
    for length, gap in ((8, 1), (5, 1), (3, 1), (2, 2), (2, 2), (1, 2), (1, 3), (1, 4), (1, 5)):
        for _ in range(length):
            if first <= column <= last:
                page.art(column, row, character, GREY if abs(column - towards) < 3 else DARK)
            column += step
        column += gap * step


def wings(page, row, left_end, right_start):
    """Speed lines on both sides of the emblem: the lower half of one row and the
    upper half of the next make one thick line through its middle."""
    character = "▄" if row == 1 else "▀"
    speed_line(page, row, 1, left_end, left_end, character)
    speed_line(page, row, right_start, 80, right_start, character)


def side_bars(page, top, bottom):
    """Shaded bars down both edges, with a few red cells as accents."""
    for row in range(top, bottom + 1):
        for column, level in ((1, 3), (2, 2), (3, 1), (78, 1), (79, 2), (80, 3)):
            shade(page, column, row, level)
    for row in range(top + 2, bottom, 6):
        page.art(1, row, "█", RED)
        page.art(80, row + 3, "█", RED)


# Letters of the group's name, six pixels wide and six high, drawn with half blocks.
LETTERS = {
    "Z": ["######", "....##", "...##.", "..##..", ".##...", "######"],
    "O": [".####.", "##..##", "##..##", "##..##", "##..##", ".####."],
    "L": ["##....", "##....", "##....", "##....", "##....", "######"],
}


# The same letters four pixels high, for a foot of two rows.
SMALL_LETTERS = {
    "Z": ["#####", "..##.", ".##..", "#####"],
    "O": [".###.", "#...#", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#####"],
}


def half_blocks(pixels):
    """Rows of half-block characters for a picture of rows of '#' and '.'."""
    rows = []
    for y in range(0, len(pixels), 2):
        top = pixels[y]
        bottom = pixels[y + 1] if y + 1 < len(pixels) else "." * len(top)
        rows.append("".join(
            {("#", "#"): "█", ("#", "."): "▀", (".", "#"): "▄"}.get((t, b), " ")
            for t, b in zip(top, bottom)))
    return rows


def logo(page, column, row, colours=(GREY, DARK, DARK), letters=LETTERS):
    """"ZOL" in block letters, fading downwards."""
    height = len(letters["Z"])
    pixels = ["".join(letters[letter][y] + ".." for letter in "ZOL") for y in range(height)]
    for i, line in enumerate(half_blocks(pixels)):
        for j, character in enumerate(line):
            if character != " ":
                page.art(column + j, row + i, character, colours[i])


def dotted(page, row, first, last, title=None, title_column=None):
    """A thin line of dots with an optional small title in it."""
    for column in range(first, last + 1):
        page.art(column, row, "·" if (column - first) % 3 else "∙", DARK)
    if title:
        for i, character in enumerate(" " + title + " "):
            page.art(title_column + i, row, character, GREY if character != " " else BLACK)


def spectrum(page, left, right, bottom, heights, mirror=False):
    """Bars of a spectrum analyser with a free column between them, standing on the
    bottom row: dark grey, light grey near the top, each with a red peak above."""
    for i, height in enumerate(heights):
        column = right - 2 * i if mirror else left + 2 * i
        if column < left or column > right or height == 0:
            continue
        for level in range(height):
            page.art(column, bottom - level, "█", GREY if level >= height - 1 and height > 3 else DARK)
        page.art(column, bottom - height, "▄", RED if height > 4 else DARK)


def record(page, centre_column, centre_row, radius):
    """A vinyl record seen from above: grooves in dark grey, a red label, a glint."""
    # One cell is two half-block pixels high; pixels are then about square.
    cy = 2 * centre_row - 1.5
    for row in range(centre_row - radius // 2 - 1, centre_row + radius // 2 + 2):
        for column in range(centre_column - radius - 1, centre_column + radius + 2):
            halves = []
            for y in (2 * row - 2, 2 * row - 1):
                r = math.hypot(column - centre_column, y - cy)
                if r > radius + 0.4:
                    halves.append(None)
                elif r < 0.9:
                    halves.append(BLACK)
                elif r < 3.2:
                    halves.append(RED)
                elif abs(r - 5.5) < 0.5 or abs(r - 7.6) < 0.45:
                    halves.append(BLACK)
                elif column > centre_column + 1 and y < cy - 2 and 4 < r < 7:
                    halves.append(GREY)
                else:
                    halves.append(DARK)
            top, bottom = halves
            if top is None and bottom is None:
                continue
            if top == bottom:
                if top != BLACK:
                    page.art(column, row, "█", top)
            elif top is None or top == BLACK:
                page.art(column, row, "▄", bottom)
            elif bottom is None or bottom == BLACK:
                page.art(column, row, "▀", top)
            elif bottom < 8:
                page.art(column, row, "▀", top | bottom << 4)
            else:
                page.art(column, row, "▄", bottom | top << 4)


# ---- the pages --------------------------------------------------------------------


def page1(entries):
    page = Page(1, 22)
    emblem(page, 35, 1)
    page.rule(3, "Zol Muz", 62, first=GREY)
    draw_fields(page, entries)
    wings(page, 1, 32, 43)
    wings(page, 2, 32, 43)
    side_bars(page, 4, 22)
    dotted(page, 7, 15, 72, "the board", 18)
    dotted(page, 14, 19, 72, "the gear", 22)
    dotted(page, 20, 15, 72, "the attitude", 18)
    page.art_text(50, 21, "zol music division", DARK)
    page.art_text(70, 21, "1995", GREY)
    return page


def page2(entries):
    page = Page()
    page.rule(1, "Page 2", 64)
    draw_fields(page, entries)
    page.text(1, 9, BANDS_NOTE[0], DARK)
    page.text(1, 10, BANDS_NOTE[1], DARK)
    spectrum(page, 4, 26, 20, [9, 7, 8, 5, 6, 4, 3, 3, 2, 1, 1, 1], mirror=True)
    spectrum(page, 49, 77, 20, [9, 8, 9, 7, 8, 6, 5, 6, 4, 3, 3, 2, 2, 1, 1])
    page.art_text(3, 3, "∙·· music is the answer. you are the question ··∙", DARK)
    logo(page, 56, 22)
    return page


def page3(entries):
    page = Page(2, 20)
    page.rule(2, "Page 3", 66)
    draw_fields(page, entries)
    page.text(62, 7, ".", DARK)
    side_bars(page, 3, 20)
    dotted(page, 8, 6, 74)
    dotted(page, 10, 6, 74, "sound and soul", 8)
    # Beside the last questions: the group's name large, shaded towards the edge.
    logo(page, 48, 17, (WHITE, GREY, DARK))
    for row in (17, 18, 19):
        for column in range(72, 77):
            shade(page, column, row, (77 - column) * 4 // 6 + (1 if row == 18 else 0))
    return page


def page4(entries):
    page = Page(1, 14)
    page.rule(1, "Page 4", 70)
    draw_fields(page, entries)
    record(page, 67, 8, 9)
    spectrum(page, 3, 15, 14, [2, 4, 6, 9, 7, 5, 3])
    dotted(page, 2, 18, 54, "that is all. thank you", 22)
    return page


def main():
    arguments = options()
    pages = read_fields("MUZ", arguments.form_fields)
    for number, draw in ((1, page1), (2, page2), (3, page3), (4, page4)):
        save(draw(pages[number - 1]).canvas, "muz_page%d.screen" % number, arguments.check)


if __name__ == "__main__":
    main()
