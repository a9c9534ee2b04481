#!/usr/bin/env python3
"""The viewer's list screen: the VISTREL logo on rows 1-15 and the frame of the five
list rows on rows 17-21 ("[" in column 1, "]" in column 80, dark grey, blanks between).
Rows 22-25 stay unwritten: the ticker runs on row 23.

    python3 tools/art/list_screen.py [--check]

writes images/list_screen.screen (--check: only say whether it is as drawn).
"""

from canvas import Canvas, check_option, save_image

# Letters ten pixels high, two pixels to a text row (half blocks).
FONT = {
    "V": ["##.....##",
          "##.....##",
          "##.....##",
          "##.....##",
          ".##...##.",
          ".##...##.",
          "..##.##..",
          "..##.##..",
          "...###...",
          "....#...."],
    "I": ["######",
          "######",
          "..##..",
          "..##..",
          "..##..",
          "..##..",
          "..##..",
          "..##..",
          "######",
          "######"],
    "S": [".#######",
          "########",
          "##......",
          "##......",
          "#######.",
          ".#######",
          "......##",
          "......##",
          "########",
          "#######."],
    "T": ["########",
          "########",
          "...##...",
          "...##...",
          "...##...",
          "...##...",
          "...##...",
          "...##...",
          "...##...",
          "...##..."],
    "R": ["#######.",
          "########",
          "##....##",
          "##....##",
          "#######.",
          "######..",
          "##..##..",
          "##...##.",
          "##....##",
          "##....##"],
    "E": ["########",
          "########",
          "##......",
          "##......",
          "######..",
          "######..",
          "##......",
          "##......",
          "########",
          "########"],
    "L": ["##......",
          "##......",
          "##......",
          "##......",
          "##......",
          "##......",
          "##......",
          "##......",
          "########",
          "########"],
}

WORD = "VISTREL"
LOGO_TOP = 2          # first text row of the letters
LETTER_GAP = 2        # pixels between letters
# one colour per pixel row: a white top edge through grey and light red into red
PIXEL_COLOURS = [15, 7, 7, 12, 12, 12, 4, 4, 4, 4]
SHADOW = 0x08         # dark grey shade, one cell right and one row down


def pixel_rows():
    """The word as rows of pixels (True lit)."""
    rows = [[] for _ in range(10)]
    for n, letter in enumerate(WORD):
        for y, line in enumerate(FONT[letter]):
            if n:
                rows[y].extend([False] * LETTER_GAP)
            rows[y].extend(c == "#" for c in line)
    return rows


def half_block_cell(top, bottom, top_colour, bottom_colour):
    """The glyph and attribute that show two stacked pixels; a background colour can
    only be one of the dark eight, so the darker pixel becomes the background."""
    if top and bottom and top_colour != bottom_colour:
        assert min(top_colour, bottom_colour) < 8
        if bottom_colour < 8:
            return "\u2580", bottom_colour << 4 | top_colour
        return "\u2584", top_colour << 4 | bottom_colour
    if top and bottom:
        return "\u2588", top_colour
    if top:
        return "\u2580", top_colour
    if bottom:
        return "\u2584", bottom_colour
    return None


def draw_logo(canvas):
    pixels = pixel_rows()
    width = len(pixels[0])
    left = 1 + (80 - width) // 2
    lit = set()
    for text_row in range(5):
        top, bottom = pixels[2 * text_row], pixels[2 * text_row + 1]
        for x in range(width):
            if top[x] or bottom[x]:
                lit.add((left + x, LOGO_TOP + text_row))
    # the shadow first, so the letters cover it where they overlap
    for column, row in sorted(lit):
        if (column + 1, row + 1) not in lit:
            canvas.put(column + 1, row + 1, "\u2591", SHADOW)
    for text_row in range(5):
        top, bottom = pixels[2 * text_row], pixels[2 * text_row + 1]
        for x in range(width):
            cell = half_block_cell(top[x], bottom[x], PIXEL_COLOURS[2 * text_row], PIXEL_COLOURS[2 * text_row + 1])
            if cell:
                canvas.put(left + x, LOGO_TOP + text_row, *cell)
    return left, left + width - 1


def draw_lines(canvas, first, last):
    # a rule above and below the word, fading towards its ends
    shades = "\u2591\u2592\u2593"
    span = last - first + 1
    for i in range(span):
        edge = min(i, span - 1 - i)
        glyph = shades[min(edge // 4, 2)]
        canvas.put(first + i, 1, "\u2584" if edge >= 12 else glyph, 0x08 if edge < 12 else 0x04)
        canvas.put(first + i, 9, "\u2580" if edge >= 12 else glyph, 0x08 if edge < 12 else 0x04)
    subtitle = "t h e   z o l   r e l e a s e   v i e w e r"
    column = 1 + (80 - len(subtitle)) // 2
    canvas.text(column, 11, subtitle, 0x07)
    canvas.text(column + subtitle.index("z o l"), 11, "z o l", 0x0C)
    keys = "\u2191 \u2193 choose    enter view    esc leave"
    column = 1 + (80 - len(keys)) // 2
    for i, character in enumerate(keys):
        canvas.put(column + i, 13, character, 0x07 if character in "\u2191\u2193" else 0x08)
    canvas.put(column, 13, "\u2191", 0x0F)
    canvas.put(column + 2, 13, "\u2193", 0x0F)
    for word in ("enter", "esc"):
        at = keys.index(word)
        canvas.text(column + at, 13, word, 0x0F)
    year = "\u2500\u2500\u2500\u2500\u2524 zol \u2219 1995 \u251C\u2500\u2500\u2500\u2500"
    for i, character in enumerate(year):
        attribute = 0x04 if character in "\u2500\u2524\u251C" else 0x07
        canvas.put(1 + (80 - len(year)) // 2 + i, 15, character, attribute)


def draw_list_frame(canvas):
    for row in range(17, 22):
        canvas.put(1, row, "[", 0x08)
        canvas.fill(2, row, 78, " ", 0x08)
        canvas.put(80, row, "]", 0x08)


def main():
    check = check_option("list_screen.py [--check]")
    canvas = Canvas()
    first, last = draw_logo(canvas)
    draw_lines(canvas, first - 2, last + 2)
    draw_list_frame(canvas)
    save_image(canvas, "list_screen.screen", check)


if __name__ == "__main__":
    main()
