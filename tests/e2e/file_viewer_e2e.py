"""vistrel in a real terminal (tmux): from the sound question through the intro to the
list, a release file opened from the list, scrolled to its top, Escape back to the list
as it was, and Escape out with the terminal given back.
Usage: file_viewer_e2e.py PATH_TO_VISTREL"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tmux_driver import TerminalSession, copy_of_sample_release  # noqa: E402

VISTREL = None
AFTER_EXIT = "<ended>"
LIGHT_BLUE = (85, 85, 255)

NFO_LAST_LINE = "  Zol 1995 ∙ released on the 14th of August ∙ spread it, don't sell it"
NFO_FIRST_LINE = "  ▄▄▄▄▄▄▄▄▄   ▄▄▄▄▄▄▄   ▄▄▄"


class VistrelTest(unittest.TestCase):
    def setUp(self):
        release = copy_of_sample_release(self)
        self.session = TerminalSession([VISTREL], cwd=release, after_exit_text=AFTER_EXIT, timeout=30)

    def tearDown(self):
        self.session.close()

    def press_until(self, key, predicate, what):
        """The list drops keys that arrive while it redraws: press again until it acts."""
        for _ in range(3):
            self.session.send_keys(key)
            try:
                return self.session.wait_for(predicate, what, timeout=3)
            except AssertionError:
                pass
        return self.session.wait_for(predicate, what)

    def test_open_scroll_and_leave_a_file(self):
        s = self.session
        s.wait_for_text("Would you like to use sound? Y/N:")
        s.send_text("n")
        s.wait_for_text("welcome, and stay as long as you like")
        s.send_keys("Enter")  # any key goes on from the intro
        list_screen = s.wait_for_text("ZOL95.NFO")

        column, row = list_screen.find("ZOL95.NFO")
        unselected = list_screen.cell(column, row)
        self.press_until("Down", lambda scr: scr.cell(column, row) != unselected, "the highlight on ZOL95.NFO")
        highlighted = s.capture().cell(column, row)
        self.press_until("Enter", lambda scr: scr.find("ZOL95.NFO") is None, "the file instead of the list")
        # The notes are longer than the screen: they open at their end, the last line
        # on row 24 and row 25 blank.
        screen = s.wait_for_text(NFO_LAST_LINE, column=1, row=24)
        self.assertEqual(screen.row(25).strip(), "")
        self.assertIsNone(screen.find("ZOL95.NFO"), "the list is gone")

        for _ in range(4):
            s.send_keys("PPage")
        screen = s.wait_for_text(NFO_FIRST_LINE, column=1, row=2)
        self.assertEqual(screen.row(1).strip(), "", "row 0 of the view is blank")
        self.assertEqual(screen.cell(3, 2).fg, LIGHT_BLUE)

        s.send_keys("Down")
        s.wait_for_text(NFO_FIRST_LINE, column=1, row=1)
        s.send_keys("NPage")
        screen = s.wait_for(lambda scr: scr.text(1, 1, len(NFO_FIRST_LINE)) != NFO_FIRST_LINE,
                            "a page further down")
        self.assertIsNone(screen.find(NFO_FIRST_LINE))

        s.send_keys("Escape")
        screen = s.wait_for_text("ZOL95.NFO", column=column, row=row)
        self.assertEqual(screen.cell(column, row), highlighted, "the same entry stays highlighted")

        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        s.wait_for_text(AFTER_EXIT)
        self.assertTrue(s.cursor()[2], "cursor shown")


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
