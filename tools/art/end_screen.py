#!/usr/bin/env python3
"""The viewer's end screen, left above the shell prompt: the group's logo drawn in
outline with "_" and "|" on rows 1-6 and three letter-spaced credit lines on
rows 7-9, all within columns 1-41.

    python3 tools/art/end_screen.py [--check]

writes images/end_screen.screen (--check: only say whether it is as drawn).
"""

from canvas import Canvas, check_option, save_image

# Block letters, one pixel a cell of the outline grid; drawn as their outline.
LETTERS = {
    "Z": ["####",
          "..##",
          ".##.",
          "##..",
          "####"],
    "O": ["####",
          "#..#",
          "#..#",
          "#..#",
          "####"],
    "L": ["#..",
          "#..",
          "#..",
          "#..",
          "###"],
}
WORD = "ZOL"
PIXEL_WIDTH = 2  # interior columns of a pixel; a boundary column lies between pixels
TOP_ROW = 1      # the row of the top edges; the pixel rows follow
# each line in its colour, with one word picked out
CREDITS = [
    ("t h a n k s   f o r   w a t c h i n g", 0x07, "w a t c h i n g", 0x0F),
    ("v i s t r e l   b y   z o l   1 9 9 5", 0x08, "z o l", 0x0C),
    ("r u n   z o l a p p   t o   j o i n", 0x08, "z o l a p p", 0x07),
]


def bitmap():
    rows = ["" for _ in range(5)]
    for n, letter in enumerate(WORD):
        for y, line in enumerate(LETTERS[letter]):
            rows[y] += ("." if n else "") + line
    return [[c == "#" for c in row] for row in rows]


def outline(pixels):
    """The outline as rows of text: "|" on vertical edges, "_" under horizontal ones."""
    height, width = len(pixels), len(pixels[0])
    filled = lambda x, y: 0 <= y < height and 0 <= x < width and pixels[y][x]
    step = PIXEL_WIDTH + 1
    lines = [[" "] * (width * step + 1) for _ in range(height + 1)]
    for y in range(-1, height):
        row = lines[y + 1]
        for x in range(width):
            # the edge between pixel row y and y + 1 is drawn at the foot of row y
            if filled(x, y) != filled(x, y + 1):
                for i in range(PIXEL_WIDTH):
                    row[x * step + 1 + i] = "_"
        for x in range(width + 1):
            column = x * step
            if y >= 0 and filled(x - 1, y) != filled(x, y):
                row[column] = "|"
            elif filled(x - 1, y) != filled(x - 1, y + 1) and filled(x, y) != filled(x, y + 1):
                row[column] = "_"
    return ["".join(line) for line in lines]


def main():
    check = check_option("end_screen.py [--check]")
    canvas = Canvas()
    for r, line in enumerate(outline(bitmap())):
        for c, character in enumerate(line):
            if character != " ":
                canvas.put(1 + c, TOP_ROW + r, character, 0x07 if character == "_" else 0x0C)
    for n, (line, colour, word, word_colour) in enumerate(CREDITS):
        assert len(line) <= 41
        canvas.text(1, 7 + n, line, colour)
        canvas.text(1 + line.index(word), 7 + n, word, word_colour)
    save_image(canvas, "end_screen.screen", check)


if __name__ == "__main__":
    main()
