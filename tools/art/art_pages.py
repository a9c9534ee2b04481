#!/usr/bin/env python3
"""Draws the ART form's two pages, images/art_page1.screen and art_page2.screen.

Both pages sit in one single-line box from column 1 to column 80, split into sections
by titled dividers; page 1 carries the block-letter title above the box, page 2 closes
it on the bottom row. Questions and placeholders come from the table in
app/forms/art_form.cpp.

Run from anywhere, after building form_fields:
    python3 tools/art/art_pages.py [--check] [--form-fields PATH]
(--check: only say whether the committed images are as drawn; see form_art.py).
"""

from form_art import DOTS, Page, options, read_fields, save

WHITE, GREY = 15, 7

# Block letters six pixels high, drawn three rows high with half blocks.
LETTERS = {
    "Z": ["#####", "...##", "..##.", ".##..", "##...", "#####"],
    "O": [".###.", "##.##", "##.##", "##.##", "##.##", ".###."],
    "L": ["##...", "##...", "##...", "##...", "##...", "#####"],
    "A": [".###.", "##.##", "##.##", "#####", "##.##", "##.##"],
    "R": ["####.", "##.##", "##.##", "####.", "##.##", "##.##"],
    "T": ["######", "..##..", "..##..", "..##..", "..##..", "..##.."],
    " ": ["..", "..", "..", "..", "..", ".."],
}


def block_title(page, column, word, colours):
    """The word in half-block letters over three rows, one colour per row."""
    pixels = ["", "", "", "", "", ""]
    for letter in word:
        for y in range(6):
            pixels[y] += LETTERS[letter][y] + "."
    for row in range(3):
        top, bottom = pixels[2 * row], pixels[2 * row + 1]
        for x, (upper, lower) in enumerate(zip(top, bottom)):
            glyph = {("#", "#"): "█", ("#", "."): "▀", (".", "#"): "▄"}.get((upper, lower))
            if glyph:
                page.put(column + x, row + 1, glyph, colours[row])


def edge_colour(column):
    """Box edges glow at their ends and darken towards the middle."""
    if column in (1, 80):
        return WHITE
    return GREY if column <= 5 or column >= 76 else DOTS


def edge(page, row, left, right, title, title_column):
    """A box edge of "─" with a titled break, "·∙" dots leading into the title."""
    page.put(1, row, left, edge_colour(1))
    page.put(80, row, right, edge_colour(80))
    for column in range(2, 80):
        page.put(column, row, "─", edge_colour(column))
    title_end = title_column + len(title) - 1
    for column, dot in ((title_column - 4, "·"), (title_column - 3, "∙"), (title_column - 2, " "),
                        (title_end + 2, " "), (title_end + 3, "∙"), (title_end + 4, "·"),
                        (12, "·"), (69, "·")):
        page.put(column, row, dot, edge_colour(column))
    page.text(title_column - 1, row, " " * (len(title) + 2), DOTS)
    page.faded_label(title_column, row, title)


def divider(page, row, title, title_column):
    """A section divider inside the box, clear of its sides."""
    page.fill(4, row, 74, "─", DOTS)
    page.put(3, row, "∙", GREY)
    page.put(78, row, "∙", GREY)
    title_end = title_column + len(title) - 1
    page.text(title_column - 3, row, "·∙ ", DOTS)
    page.text(title_end + 1, row, " ∙·", DOTS)
    page.faded_label(title_column, row, title)


def sides(page, first, last):
    for row in range(first, last + 1):
        page.put(1, row, "│", GREY)
        page.put(80, row, "│", GREY)


def page1(fields):
    page = Page()
    # The title hangs inside the top of the frame, which opens into the box below it.
    page.put(1, 1, "┌", WHITE)
    page.put(80, 1, "┐", WHITE)
    for column in list(range(2, 19)) + list(range(63, 80)):
        page.put(column, 1, "─", edge_colour(column))
    page.put(19, 1, "∙", DOTS)
    page.put(62, 1, "∙", DOTS)
    for row in (2, 3):
        page.put(1, row, "│", WHITE if row == 2 else GREY)
        page.put(80, row, "│", WHITE if row == 2 else GREY)
    page.text(5, 2, "art application", DOTS)
    page.text(64, 2, "-Zol- 1995", DOTS)
    block_title(page, 22, "ZOL ART", (GREY, GREY, DOTS))
    edge(page, 4, "├", "┤", "PERSONAL", 37)
    sides(page, 5, 22)
    divider(page, 10, "HARDWARE", 36)
    divider(page, 17, "BBS", 38)
    edge(page, 23, "└", "┘", "More ta cum....", 35)
    page.draw_fields(fields)
    return page


def page2(fields):
    page = Page()
    edge(page, 1, "├", "┤", "PERSONAL", 37)
    sides(page, 2, 24)
    divider(page, 6, "SKiLLZ", 37)
    page.question(7, 15, "If you can make menu sets for what type of bbses can you make menu sets")
    edge(page, 25, "└", "┘", "The End", 37)
    page.draw_fields(fields)
    return page


def main():
    arguments = options()
    pages = read_fields("ART", arguments.form_fields)
    save(page1(pages[0]), "art_page1.screen", arguments.check)
    save(page2(pages[1]), "art_page2.screen", arguments.check)


if __name__ == "__main__":
    main()
