"""vistrel in a real terminal (tmux) under each colour depth a terminal asks for: the
list's highlight in indexed colours and no 24-bit colour in anything the program
wrote; the Linux console's palette set from the colour registers and reset at exit;
iCE art's bright backgrounds on xterm though its terminfo says 8 colours; and one row down in the file viewer costing about a row's bytes, not a page's.
Usage: colour_depth_e2e.py PATH_TO_VISTREL"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tmux_driver import TerminalSession, copy_of_sample_release  # noqa: E402

VISTREL = None
AFTER_EXIT = "<ended>"
NFO_FIRST_LINE = "  ▄▄▄▄▄▄▄▄▄   ▄▄▄▄▄▄▄   ▄▄▄"

# The list's first entry is highlighted light red on red (attribute 0x4C).
CASES = [
    # name, TERM, COLORTERM, ZOL_COLOURS, (fg, bg, bold) of the highlight
    ("ansi: 8 colours, bright as bold", "ansi", None, None, (("index", 1), ("index", 1), True)),
    ("screen: terminfo's 8, but the family has 16", "screen", None, None, (("index", 9), ("index", 1), False)),
    ("xterm: terminfo's 8, but the family has 16", "xterm", None, None, (("index", 9), ("index", 1), False)),
    ("xterm-256color: the nearest of 256", "xterm-256color", None, None, (("index", 203), ("index", 124), False)),
    ("16 colours by the override", "xterm-256color", "truecolor", "16", (("index", 9), ("index", 1), False)),
    ("the Linux console by the override", "screen", "truecolor", "linux", (("index", 1), ("index", 1), True)),
]


def sauce_with_ice(text_bytes):
    """A SAUCE record of 80-column character art asking for iCE colours (flags bit 0)."""
    return (b"\x1aSAUCE00" + b"Ice".ljust(35) + b"Tester".ljust(20) + b"Zol".ljust(20) + b"19950814" +
            text_bytes.to_bytes(4, "little") + b"\x01\x01" + (80).to_bytes(2, "little") + bytes(7) + b"\x01" +
            bytes(22))


class ColourDepthTest(unittest.TestCase):
    def setUp(self):
        self.release = copy_of_sample_release(self)

    def session(self, term, colorterm, override):
        env = {"ZOL_COLOURS": override} if override else {}
        return TerminalSession([VISTREL], cwd=self.release, after_exit_text=AFTER_EXIT, timeout=30,
                               term=term, colorterm=colorterm, env=env)

    @staticmethod
    def to_list(s):
        s.wait_for_text("Would you like to use sound? Y/N:")
        s.send_text("n")
        s.wait_for_text("welcome, and stay as long as you like")
        s.send_keys("Enter")
        return s.wait_for_text("ZOL95.NFO")

    @staticmethod
    def press_until(s, key, predicate, what):
        """The list drops keys that arrive while it redraws: press again until it acts."""
        for _ in range(3):
            s.send_keys(key)
            try:
                return s.wait_for(predicate, what, timeout=3)
            except AssertionError:
                pass
        return s.wait_for(predicate, what)

    def test_indexed_colours_and_no_24_bit_colour(self):
        for name, term, colorterm, override, (fg, bg, bold) in CASES:
            with self.subTest(name), self.session(term, colorterm, override) as s:
                screen = self.to_list(s)
                column, row = screen.find("MEMBERS.NFO")
                cell = screen.cell(column, row)
                self.assertEqual((cell.fg, cell.bg, cell.bold), (fg, bg, bold), str(screen))
                s.send_keys("Escape")
                self.assertEqual(s.wait_exit(), 0)
                s.wait_for_text(AFTER_EXIT)
                raw = s.output()
                self.assertNotIn(b"38;2;", raw)
                self.assertNotIn(b"48;2;", raw)
                if override == "linux":
                    # The intro's fades are palette changes; the palette is reset last.
                    self.assertGreater(raw.count(b"\x1b]P"), 16)
                    self.assertGreater(raw.rfind(b"\x1b]R"), raw.rfind(b"\x1b]P"))
                else:
                    self.assertNotIn(b"\x1b]", raw)

    def test_ice_bright_backgrounds_where_the_terminal_has_them(self):
        # A blinking cell on blue in an iCE file: a bright blue background, SGR 104
        # where the terminal has 16 colours, plain blue (44) on a real 8-colour one.
        text = b"\x1b[0;5;44mX\x1b[0m\r\n"
        with open(os.path.join(self.release, "ice.ans"), "wb") as f:
            f.write(text + sauce_with_ice(len(text)))
        for term, background, sgr in [("xterm", ("index", 12), b"104"), ("ansi", ("index", 4), b"44")]:
            with self.subTest(term), TerminalSession([VISTREL, "ice.ans"], cwd=self.release, after_exit_text=AFTER_EXIT,
                                                     timeout=30, term=term, colorterm=None) as s:
                screen = s.wait_for(lambda scr: scr.cell(1, 1).char == "X", "the art")
                cell = screen.cell(1, 1)
                self.assertEqual((cell.bg, cell.blink), (background, False))
                s.send_keys("q")
                self.assertEqual(s.wait_exit(), 0)
                self.assertRegex(s.output(), rb"\x1b\[[0-9;]*;" + sgr + rb"m")

    def test_one_row_down_writes_about_one_row(self):
        for name, term, colorterm in [("24-bit", None, "truecolor"), ("8 colours", "screen", None)]:
            with self.subTest(name), self.session(term, colorterm, None) as s:
                screen = self.to_list(s)
                column, row = screen.find("ZOL95.NFO")
                unselected = screen.cell(column, row)
                self.press_until(s, "Down", lambda scr: scr.cell(column, row) != unselected, "ZOL95.NFO highlighted")
                self.press_until(s, "Enter", lambda scr: scr.find("ZOL95.NFO") is None, "the file")
                for _ in range(4):
                    s.send_keys("PPage")
                s.wait_for_text(NFO_FIRST_LINE, column=1, row=2)
                before = len(s.output())
                s.send_keys("Down")
                s.wait_for_text(NFO_FIRST_LINE, column=1, row=1)
                written = len(s.output()) - before
                # A page of this file is some 4,000 bytes; its widest row under 300.
                self.assertLess(written, 700)
                self.assertIn(b"\x1b[1;24r", s.output()[before:])


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
