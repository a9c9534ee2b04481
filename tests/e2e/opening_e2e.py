"""A whole zolapp run in a real terminal (tmux): the title card, the story and its
Enter line, the closing card, the logo sliding into the menu, Escape, the fades to the
exit banner and the terminal given back. Usage: opening_e2e.py PATH_TO_ZOLAPP"""

import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tmux_driver import DARK_GREY, LIGHT_GREY, TerminalSession  # noqa: E402

ZOLAPP = None

BLUE = (0, 0, 170)
GREEN = (0, 170, 0)
RED = (170, 0, 0)
LIGHT_GREEN = (85, 255, 85)
LIGHT_RED = (255, 85, 85)
YELLOW = (255, 255, 85)
BLACK = (0, 0, 0)


def story_lines():
    """The story as the program holds it, read from its source."""
    with open(os.path.join(HERE, "..", "..", "app", "opening_texts.h"), encoding="utf-8") as f:
        source = f.read()
    body = source[source.index("StoryText"):source.index("}};")]
    return [s.replace('\\"', '"') for s in re.findall(r'"((?:[^"\\]|\\.)*)"', body)]


def colours_written(output):
    """Every 24-bit foreground colour the bytes set, in order."""
    return [tuple(int(c) for c in m) for m in re.findall(rb"38;2;(\d+);(\d+);(\d+)", output)]


def shades_of(colours, full):
    """The colours that are full scaled down (and not too dark to tell apart from the
    other colours' shades), each once."""
    def scaled(colour):
        if colour == full or max(colour) < 40:
            return False
        k = max(colour) / max(full)
        return all(abs(c - f * k) <= 3 for c, f in zip(colour, full))
    return {colour for colour in colours if scaled(colour)}


def page_text(screen):
    """The 25 rows run together, as the page holds them."""
    return "".join(screen.row(row) for row in range(1, 26))


class OpeningTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        self.session = TerminalSession([ZOLAPP], cwd=self.work_dir.name, timeout=20)

    def tearDown(self):
        self.session.close()
        self.work_dir.cleanup()

    def test_whole_run(self):
        s = self.session
        lines = story_lines()
        self.assertEqual(len(lines), 15)

        # title card: blue lettering on the grey middle rows of the two bars
        # (each wait takes in the lowest row it checks: a page reaches the terminal
        # from the top down, and a capture may come in the middle of it)
        screen = s.wait_for(lambda scr: scr.text(29, 11, 23) == "Zol Application 2/5/'95"
                            and scr.text(28, 14, 25) == "Join the revolution today", "the title card")
        title = screen.cell(29, 11)
        self.assertEqual((title.fg, title.bg), (BLUE, LIGHT_GREY))
        self.assertEqual(screen.row(10), "▄" * 80)
        self.assertNotIn("Not A Mod", str(screen), "the music's message is wiped")

        # the story, every line revealed in red under the light-red band
        screen = s.wait_for(lambda scr: all(scr.row(k + 5).rstrip() == lines[k - 1] for k in range(1, 16)),
                            "the whole story")
        self.assertEqual(screen.row(4), "▀" * 80, "the upper bar stays open")
        self.assertEqual(screen.row(22), "▄" * 80, "the lower bar stays open")
        colours = {screen.cell(column, row).fg for row in range(6, 21) for column in range(1, 60)
                   if screen.cell(column, row).char != " "}
        self.assertLessEqual(colours, {RED, LIGHT_RED})
        self.assertIn(RED, colours)

        # the key that ends the sweep begins the Enter line, echoed in red after the last
        # line written; an echo that starts at column 79 or 80 wraps to the next row
        s.send_text("abc")
        screen = s.wait_for(lambda scr: page_text(scr).find("abc") >= 0, "the echoed abc")
        at = page_text(screen).find("abc")
        self.assertEqual(screen.cell(at % 80 + 1, at // 80 + 1).fg, RED)
        s.send_keys("Enter")

        # closing card, red on the grey bars; the typed line is gone
        screen = s.wait_for(lambda scr: scr.text(30, 11, 8) == "Quorvane"
                            and scr.text(30, 14, 22) == "The Revolution Is Here", "the closing card")
        card = screen.cell(30, 11)
        self.assertEqual((card.fg, card.bg), (RED, LIGHT_GREY))
        self.assertEqual(page_text(screen).find("abc"), -1)

        # the logo slides together into the menu
        screen = s.wait_for(lambda scr: scr.text(68, 18, 9) == "MuSIC app" and scr.text(8, 3, 10) == "█" * 10
                            and scr.cell(80, 22).char == "│", "the menu")
        self.assertEqual(screen.cell(8, 3).fg, YELLOW)
        self.assertFalse(s.cursor()[2], "cursor hidden on the menu")

        # Escape: the menu fades out, the banner fades in. Every step is written, so
        # the output holds the logo's yellow and the banner's light green scaled
        # through the fade (a capture would see only the steps tmux had drawn by then).
        before_exit = len(s.output())
        s.send_keys("Escape")
        s.wait_for_text("Zol '95 APPLiCATiON", column=6, row=1)
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        fading = colours_written(s.output()[before_exit:])
        self.assertGreaterEqual(len(shades_of(fading, YELLOW)), 12, "the menu fading out")
        self.assertGreaterEqual(len(shades_of(fading, LIGHT_GREEN)), 12, "the banner fading in")

        # the banner as saved colours show it, the cursor below it
        screen = s.capture()
        expected = [(1, DARK_GREY), (2, GREEN), (3, LIGHT_GREEN), (5, GREEN), (6, LIGHT_GREEN), (25, GREEN)]
        for row, text in ((1, "Zol '95 APPLiCATiON"), (2, "Thanx for applying!")):
            self.assertEqual(screen.text(1, row, 25), "───" + " [" + text + "]")
            for column, colour in expected:
                self.assertEqual(screen.cell(column, row).fg, colour, (column, row))
        self.assertEqual(s.cursor(), (1, 3, True))


if __name__ == "__main__":
    ZOLAPP = os.path.abspath(sys.argv.pop(1))
    unittest.main()
