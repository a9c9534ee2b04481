"""Pasted floods of keys in a real terminal (tmux): every key is acted on, the screen is
drawn once a batch instead of once a key, and the key after the flood acts at once: a
megabyte of j then q in the art view, a megabyte of x then Escape in a form.
Usage: key_flood_e2e.py PATH_TO_VISTREL PATH_TO_ZOLAPP"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import TerminalSession, time_bound  # noqa: E402

VISTREL = None
ZOLAPP = None
FLOOD = 1 << 20
# The whole flood and the key after it are worked through within this (a release build
# takes a twentieth of it), from the moment tmux is told to paste; one redraw per key
# took half a minute.
FLOOD_SECONDS = time_bound(1.0)


class KeyFloodTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.work_dir.cleanup)

    def session(self, *command):
        s = TerminalSession(list(command), cwd=self.work_dir.name, timeout=30)
        self.addCleanup(s.close)
        return s

    def test_art_view_takes_a_megabyte_of_keys_then_q_or_ctrl_c(self):
        with open(os.path.join(self.work_dir.name, "long.ans"), "wb") as f:
            f.write(b"".join(b"\x1b[3%dmline %d\r\n" % (1 + n % 7, n) for n in range(1, 3001)))
        # (the key after the flood, the exit status, the line on row 1 after it: ^C and
        # its line end scroll the page up a row)
        for last_key, status, top in ((b"q", 0, 2977), (b"\x03", 255, 2978)):
            with self.subTest(last_key=last_key):
                s = self.session(VISTREL, "long.ans")
                s.wait_for(lambda scr: scr.row(1).strip() == "line 1", "the art")
                before = len(s.output())
                pasted = s.paste(b"j" * FLOOD + last_key)
                self.assertEqual(s.wait_exit(), status)
                self.assertLess(s.ended_at() - pasted, FLOOD_SECONDS)
                # Every j scrolled: the view ended at the file's last screen.
                screen = s.capture()
                self.assertEqual(screen.row(1).strip(), "line %d" % top, str(screen))
                # A scroll a key would be some 300 bytes each; a few redraws are a few pages.
                self.assertLess(len(s.output()) - before, 100000)
                self.assertEqual(s.terminal_problems(), [], s.stty())

    def test_escape_after_a_megabyte_typed_into_a_form(self):
        s = self.session(ZOLAPP)
        s.wait_for_text("The revolution is here, and it is hand-made.", timeout=30)
        s.send_keys("Enter")
        s.wait_for(lambda scr: scr.text(68, 18, 9) == "MuSIC app", "the menu", timeout=30)
        s.send_keys("Enter")
        s.wait_for_text("Zol Muz", column=62, row=3)
        pasted = s.paste(b"x" * FLOOD + b"\x1b")
        # Escape abandons the form: its pages pass by and the menu returns.
        s.wait_for(lambda scr: scr.text(68, 18, 9) == "MuSIC app", "the menu again")
        self.assertLess(s.output_at() - pasted, FLOOD_SECONDS + 0.5)
        self.assertEqual(os.listdir(self.work_dir.name), [])
        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    ZOLAPP = os.path.abspath(sys.argv.pop(1))
    unittest.main()
