"""zolapp in a real terminal (tmux): the menu, its keys, and every way out giving the
terminal back. Usage: zolapp_e2e.py PATH_TO_ZOLAPP"""

import os
import re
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

    def new_session(self, **options):
        self.session.close()
        self.session = TerminalSession([ZOLAPP], cwd=self.work_dir.name, after_exit_text=AFTER_EXIT, **options)
        return self.session

    def program_state(self):
        with open("/proc/%d/stat" % self.session.program_pid()) as f:
            return f.read().rsplit(")", 1)[1].split()[0]

    def test_signals_restore_the_terminal(self):
        # SIGINT from outside is the break key, as Ctrl-C is; SIGPIPE and SIGXFSZ are
        # ignored (a failed write is reported as an error), so the program goes on.
        cases = [([], signal.SIGTERM, 143), ([], signal.SIGHUP, 129), ([], signal.SIGINT, 255),
                 ([], signal.SIGUSR1, 138), ([], signal.SIGALRM, 142), ([], signal.SIGRTMIN, 128 + signal.SIGRTMIN),
                 ([signal.SIGPIPE, signal.SIGXFSZ], signal.SIGTERM, 143)]
        for ignored, ending, status in cases:
            with self.subTest(signals=[number.name for number in ignored + [ending]]):
                if self.session.output():
                    self.new_session()
                self.wait_for_menu()
                for number in ignored:
                    self.session.signal(number)
                if ignored:  # still running, and still answering keys
                    self.session.send_keys("Down")
                    self.session.wait_for(lambda scr: scr.cell(69, 19).fg == WHITE, "Art app highlighted")
                self.session.signal(ending)
                screen = self.expect_restored(self.session.wait_exit(), status)
                # the shell's next line starts below the page, never inside it
                column, row = screen.find(AFTER_EXIT)
                self.assertEqual((column, screen.row(row).rstrip()), (1, AFTER_EXIT), str(screen))
                self.assertGreater(row, screen.find("Quit Re Ve RU")[1], str(screen))
                # the program left the cursor on a fresh row of its own; the driver's line end follows
                self.assertEqual(screen.row(row - 1).strip(), "", str(screen))
                self.assertEqual(os.listdir(self.work_dir.name), [])  # nothing left behind

    def test_sigtstp_restores_then_stops_and_sigcont_redraws(self):
        s = self.session
        self.wait_for_menu()
        s.signal(signal.SIGTSTP)
        s.wait_until(lambda: self.program_state() == "T", "the program to stop")
        modes = subprocess.run(["stty", "-F", s.tty(), "-a"], capture_output=True, text=True, check=True).stdout.split()
        self.assertEqual([name for name in ("icanon", "echo", "isig", "icrnl", "opost") if name not in modes], [])
        self.assertTrue(s.cursor()[2], "cursor shown while stopped")
        stopped_at = len(s.output())
        self.assertTrue(b"\x1b[?7h" in s.output()[stopped_at - 64:], "line wrap given back while stopped")
        s.signal(signal.SIGCONT)
        s.wait_until(lambda: not s.cursor()[2], "the menu to hide the cursor again")
        self.wait_for_items()
        # The modes taken at start are taken again: line wrap off before the page.
        continued = s.output()[stopped_at:]
        self.assertTrue(b"\x1b[?7l" in continued, "line wrap off again")
        self.assertLess(continued.find(b"\x1b[?7l"), continued.find(b"Quit Re Ve RU"))
        s.send_keys("Down")
        s.wait_for(lambda scr: scr.cell(69, 19).fg == WHITE, "Art app highlighted")
        s.send_keys("Escape")
        self.expect_restored(s.wait_exit(), 0)

    def test_keys_are_held_while_the_terminal_is_too_small(self):
        s = self.session
        self.wait_for_menu()
        s.resize(80, 24)
        s.wait_for_text("Please enlarge the terminal to 80 x 25 (now 80 x 24)", column=1, row=1)
        s.send_keys("Down", "Escape")  # acted on unseen, Escape would end the program now
        s.wait_for_text("Please enlarge the terminal to 80 x 25 (now 80 x 24)", column=1, row=1)
        s.resize(80, 25)
        # the page comes back as it was, then the held keys act: Down, then Escape
        self.wait_for_items()
        self.expect_restored(s.wait_exit(), 0)

    def test_a_small_terminal_is_asked_to_grow_to_the_page(self):
        for size, request in (((80, 24), b"\x1b[8;25;80t"), ((100, 20), b"\x1b[8;25;100t"), ((80, 25), None)):
            with self.subTest(size=size):
                s = self.new_session(width=size[0], height=size[1])
                s.wait_for(lambda screen: str(screen).strip() != "", "the program to draw")
                asked = re.findall(rb"\x1b\[8;\d+;\d+t", s.output())
                self.assertEqual(asked, [request] if request else [])

    def test_ctrl_l_repaints_the_menu_after_foreign_output(self):
        s = self.session
        menu = self.wait_for_menu()
        s.write_to_terminal("\r\nBroadcast message from root\r\n")
        s.wait_for_text("Broadcast message from root")
        s.send_keys("C-l")
        screen = s.wait_for(lambda scr: scr.find("Broadcast") is None, "the menu repainted")
        self.assertEqual(str(screen), str(menu))
        self.assertEqual(item_colours(screen), item_colours(menu))
        s.send_keys("Escape")
        self.expect_restored(s.wait_exit(), 0)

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
