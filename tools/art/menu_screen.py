#!/usr/bin/env python3
"""The menu screen: the group's logo on rows 3-16 and the menu box on rows 17-23.

The logo is three words, each in its own rows, because the opening's logo frames are
made from this screen by sliding each word's rows in from a screen edge:
  rows  3-8   ZOL            (big letters, fire colours, with a few notes beside them)
  rows  9-14  REVOLUTION     (chrome)
  rows 15-16  INTERNATIONAL  (small half-block letters between shaded rules)
The box holds the item texts in dark grey where the menu draws over them, a text of
its own on row 22 that the menu's last item covers, and no right border on row 22
(the menu draws it).

Run from anywhere: python3 tools/art/menu_screen.py [--check]
(--check: only say whether the committed image is as drawn; write nothing).
"""

from canvas import Canvas, check_option, save_image

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LGREY = range(8)
DGREY, LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, YELLOW, WHITE = range(8, 16)

# Big letters, five rows each; a shadow takes the sixth row.
BIG = {
    "Z": ["██████████",
          "      ▄██▀",
          "   ▄██▀   ",
          "▄██▀      ",
          "██████████"],
    "O": ["▄████████▄",
          "███    ███",
          "███    ███",
          "███    ███",
          "▀████████▀"],
    "L": ["███       ",
          "███       ",
          "███       ",
          "███       ",
          "██████████"],
}

MIDDLE = {
    "R": ["█████▄", "██  ██", "█████▀", "██▀█▄ ", "██  ██"],
    "E": ["██████", "██    ", "█████ ", "██    ", "██████"],
    "V": ["██  ██", "██  ██", "▀█▄▄█▀", " ████ ", "  ▀▀  "],
    "O": ["▄████▄", "██  ██", "██  ██", "██  ██", "▀████▀"],
    "L": ["██    ", "██    ", "██    ", "██    ", "██████"],
    "U": ["██  ██", "██  ██", "██  ██", "██  ██", "▀████▀"],
    "T": ["██████", "  ██  ", "  ██  ", "  ██  ", "  ██  "],
    "I": ["██", "██", "██", "██", "██"],
    "N": ["██▄ ██", "███▄██", "██▀███", "██ ▀██", "██  ██"],
}

# Small letters as four rows of pixels, drawn two pixels to a cell with half blocks.
SMALL = {
    "I": ["###", ".#.", ".#.", "###"],
    "N": ["#..#", "##.#", "#.##", "#..#"],
    "T": ["###", ".#.", ".#.", ".#."],
    "E": ["###", "##.", "#..", "###"],
    "R": ["##.", "#.#", "##.", "#.#"],
    "A": [".#.", "#.#", "###", "#.#"],
    "O": ["###", "#.#", "#.#", "###"],
    "L": ["#..", "#..", "#..", "###"],
}


def half_blocks(pixels):
    """Two rows of cells from four rows of pixels."""
    rows = []
    for top, bottom in ((pixels[0], pixels[1]), (pixels[2], pixels[3])):
        row = ""
        for t, b in zip(top, bottom):
            row += {("#", "#"): "█", ("#", "."): "▀", (".", "#"): "▄", (".", "."): " "}[(t, b)]
        rows.append(row)
    return rows


def lay_out(word, font, gap):
    """The word's rows as strings, letters side by side."""
    rows = [""] * len(next(iter(font.values())))
    for i, letter in enumerate(word):
        for r, part in enumerate(font[letter]):
            rows[r] += part + (" " * gap if i < len(word) - 1 else "")
    return rows


def draw_with_shadow(canvas, column, row, rows, colours, shadow_rows):
    """Letters in one colour per row, and a shaded shadow one cell down and right
    wherever the letters leave a cell blank, down to the last row allowed."""
    filled = set()
    for r, line in enumerate(rows):
        for c, character in enumerate(line):
            if character != " ":
                filled.add((c, r))
    for (c, r) in sorted(filled):
        s = (c + 1, r + 1)
        if s not in filled and r + 1 < shadow_rows:
            canvas.put(column + s[0], row + s[1], "░", DGREY)
    for r, line in enumerate(rows):
        for c, character in enumerate(line):
            if character != " ":
                canvas.put(column + c, row + r, character, colours[r])


def draw_logo(canvas):
    # top word: ZOL in fire colours, with the group's crafts beside it
    zol = lay_out("ZOL", BIG, 2)
    draw_with_shadow(canvas, 8, 3, zol, [YELLOW, YELLOW, LRED, LRED, RED], 6)
    # the crafts, right-aligned against a red bar; the row 3 note is the word's
    # right end, the first thing of it to slide in
    notes = [(3, "ANSI ∙ ASCII ∙ PiXEL"), (4, "MODs ∙ S3Ms ∙ XMs"), (5, "CODE ∙ LiTERATURE")]
    for r, note in notes:
        canvas.faded_label(72 - len(note), r, note, colours=(WHITE, LGREY, DGREY))
        canvas.put(73, r, "▌", RED)
    canvas.text(63, 7, "since 1993", DGREY)

    # middle word: REVOLUTION in chrome
    revolution = lay_out("REVOLUTION", MIDDLE, 1)
    draw_with_shadow(canvas, 8, 9, revolution, [WHITE, WHITE, LGREY, LGREY, DGREY], 6)

    # bottom word: INTERNATIONAL, small, between rules that fade towards the edges
    small = lay_out("INTERNATIONAL", {k: half_blocks(v) for k, v in SMALL.items()}, 1)
    width = len(small[0])
    start = 41 - width // 2
    for r, line in enumerate(small):
        for c, character in enumerate(line):
            if character != " ":
                canvas.put(start + c, 15 + r, character, LRED if r == 0 else RED)
    rule = [("▓", RED), ("▒", RED), ("░", DGREY), ("·", DGREY), ("·", DGREY)]
    for r in (15, 16):
        for i, (character, colour) in enumerate(rule):
            canvas.put(start - 2 - i, r, character, colour)
            canvas.put(start + width + 1 + i, r, character, colour)


def draw_box(canvas):
    # top border fades from light red at the left to dark grey at the right,
    # the bottom border the other way round
    span = 17
    fade = [LRED] * 3 + [RED] * 8 + [DGREY] * 6
    for i in range(span):
        column = 64 + i
        top = "┌" if i == 0 else "┐" if i == span - 1 else "─"
        bottom = "└" if i == 0 else "┘" if i == span - 1 else "─"
        canvas.put(column, 17, top, fade[i])
        canvas.put(column, 23, bottom, fade[span - 1 - i])
    for row in range(18, 22):
        canvas.put(64, row, "│", RED)
        canvas.put(80, row, "│", DGREY)
    canvas.put(64, 22, "│", LRED)  # the quit row; the menu draws its right border
    for text, column, row in (("MuSIC app", 68, 18), ("Art app", 69, 19), ("Coder app", 68, 20),
                              ("LiT app", 69, 21), ("Leave us now!", 66, 22)):
        canvas.text(column, row, text, DGREY)


def main():
    check = check_option("menu_screen.py [--check]")
    canvas = Canvas()
    draw_logo(canvas)
    draw_box(canvas)
    save_image(canvas, "menu_screen.screen", check)


if __name__ == "__main__":
    main()
