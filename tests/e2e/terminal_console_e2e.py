"""The terminal console in a real terminal (tmux), through console_probe: the keys tmux
sends as a terminal would, the bell without audio, a run-time error's exit.
Usage: terminal_console_e2e.py PATH_TO_CONSOLE_PROBE"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import TerminalSession  # noqa: E402

PROBE = None


class TerminalConsoleTest(unittest.TestCase):
    def start(self, mode):
        self.session = TerminalSession([PROBE, mode], after_exit_text="<ended>")
        self.addCleanup(self.session.close)
        return self.session

    def expect_restored(self, wanted_status):
        s = self.session
        self.assertEqual(s.wait_exit(), wanted_status)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        return s.wait_for_text("<ended>")

    def test_keys_as_tmux_sends_them(self):
        s = self.start("keys")
        s.wait_for_text("keys:", column=1, row=1)
        cases = [
            (["Up", "Down", "Left", "Right"], "0 72 0 80 0 75 0 77"),
            (["PPage", "NPage", "Home", "End", "IC", "DC"], "0 73 0 81 0 71 0 79 0 82 0 83"),
            (["F1", "F4", "F5", "F10"], "0 59 0 62 0 63 0 68"),
            (["BSpace", "Tab", "Enter", "C-a"], "8 9 13 1"),
            (["Escape", "x"], "27 120"),  # Escape at once followed by a key
            (["Escape"], "27"),            # a lone Escape, after its timeout
        ]
        expected = []
        for keys, numbers in cases:
            s.send_keys(*keys)
            expected += numbers.split()
            s.wait_for(lambda scr: (scr.row(2) + scr.row(3)).split() == expected, "keys %s" % keys)
        s.send_text("é€ß")  # code page 437 has no euro sign
        expected += ["130", "225"]
        s.wait_for(lambda scr: (scr.row(2) + scr.row(3)).split() == expected, "typed UTF-8")
        s.send_text("q")
        self.expect_restored(0)

    def test_tone_without_audio_rings_the_bell_once_each(self):
        s = self.start("bell")
        s.wait_for_text("rang", column=1, row=2)
        self.assertEqual(s.output().count(b"\a"), 2)
        s.send_keys("Enter")
        self.expect_restored(0)

    def test_runtime_error_restores_then_reports(self):
        s = self.start("runtime-error")
        screen = self.expect_restored(101)
        self.assertEqual(screen.text(1, 1, 7), "working")
        self.assertEqual(screen.text(1, 2, 17), "Runtime error 101")
        self.assertIsNone(screen.find("diagnostic"), str(screen))


if __name__ == "__main__":
    PROBE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
