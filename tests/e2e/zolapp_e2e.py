"""zolapp in a real terminal (tmux): the menu, its keys, and every way out giving the
terminal back. Usage: zolapp_e2e.py PATH_TO_ZOLAPP"""

import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import DARK_GREY, LIGHT_GREY, WHITE, TerminalSession  # noqa: E402

ZOLAPP = None

# The menu items and the cells the menu code writes them at.
ITEMS = [("MuSIC app", 68, 18), ("Art app", 69, 19), ("Coder app", 68, 20),
         ("LiT app", 69, 21), ("Quit Re Ve RU", 66, 22)]
# Shown on the line after the cursor once the program has ended, as a shell's prompt.
AFTER_EXIT = "<ended>"
# The opening plays for some seconds before the menu appears.
MENU_TIMEOUT = 30


def item_colours(screen):
    return [screen.cell(column, row).fg for _, column, row in ITEMS]


class ZolappTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        self.session = TerminalSession([ZOLAPP], cwd=self.work_dir.name, after_exit_text=AFTER_EXIT)

    def tearDown(self):
        self.session.close()
        self.work_dir.cleanup()

    def wait_for_menu(self):
        s = self.session
        # The opening's story holds until Enter; a key typed before the program has
        # the terminal would reach it as a line feed, so wait until it draws.
        s.wait_for(lambda screen: str(screen).strip() != "", "the opening")
        s.send_keys("Enter")
        return self.wait_for_items(MENU_TIMEOUT)

    def wait_for_items(self, timeout=None):
        return self.session.wait_for(lambda screen: all(screen.text(c, r, len(t)) == t for t, c, r in ITEMS),
                                     "the menu items", timeout=timeout)

    def expect_restored(self, status, wanted_status):
        s = self.session
        self.assertEqual(status, wanted_status)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        screen = s.wait_for_text(AFTER_EXIT)
        column, row = screen.find(AFTER_EXIT)
        after = screen.cell(column, row)
        self.assertEqual((after.fg, after.bg, after.blink), (None, None, False), "colours reset")
        self.assertTrue(s.cursor()[2], "cursor shown")
        return screen

    def test_menu_highlight_moves_and_escape_quits(self):
        s = self.session
        screen = self.wait_for_menu()
        self.assertEqual(item_colours(screen), [WHITE, LIGHT_GREY, DARK_GREY, DARK_GREY, DARK_GREY])
        self.assertFalse(s.cursor()[2], "the cursor is hidden on the menu")

        s.send_keys("Down")
        screen = s.wait_for(lambda scr: scr.cell(69, 19).fg == WHITE, "Art app highlighted")
        self.assertEqual(item_colours(screen), [LIGHT_GREY, WHITE, LIGHT_GREY, DARK_GREY, DARK_GREY])

        s.send_keys("Up", "Up")  # past the first item to the last
        screen = s.wait_for(lambda scr: scr.cell(66, 22).fg == WHITE, "Quit highlighted")
        self.assertEqual(item_colours(screen), [DARK_GREY, DARK_GREY, DARK_GREY, LIGHT_GREY, WHITE])

        s.send_keys("Escape")
        self.expect_restored(s.wait_exit(), 0)

    def test_ctrl_c_breaks_with_255(self):
        s = self.session
        self.wait_for_menu()
        s.send_keys("C-c")
        screen = self.expect_restored(s.wait_exit(), 255)
        self.assertIsNotNone(screen.find("^C"), str(screen))

    def test_signals_restore_the_terminal(self):
        # SIGINT from outside is the break key, as Ctrl-C is.
        for number, status in ((signal.SIGTERM, 143), (signal.SIGHUP, 129), (signal.SIGINT, 255)):
            with self.subTest(signal=number.name):
                if number != signal.SIGTERM:
                    self.session.close()
                    self.session = TerminalSession([ZOLAPP], cwd=self.work_dir.name, after_exit_text=AFTER_EXIT)
                self.wait_for_menu()
                self.session.signal(number)
                self.expect_restored(self.session.wait_exit(), status)

    def test_too_small_terminal_asks_to_enlarge(self):
        s = self.session
        self.wait_for_menu()
        s.resize(70, 20)
        s.wait_for_text("Please enlarge the terminal to 80 x 25 (now 70 x 20)", column=1, row=1)
        s.resize(80, 25)
        self.wait_for_items()
        s.send_keys("Escape")
        self.expect_restored(s.wait_exit(), 0)


class NotATerminalTest(unittest.TestCase):
    def test_refuses_without_a_terminal(self):
        result = subprocess.run([ZOLAPP], stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=10)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr.count("\n"), 1)
        self.assertIn("terminal", result.stderr)


if __name__ == "__main__":
    ZOLAPP = os.path.abspath(sys.argv.pop(1))
    unittest.main()
