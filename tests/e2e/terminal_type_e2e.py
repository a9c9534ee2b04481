"""The terminals and locales the programs meet, in a real terminal (tmux): TERM=dumb is
refused before anything is sent, with one line and status 2; a Latin-1 locale (made
here with localedef) gets Latin-1 bytes, '?' for what Latin-1 lacks and a note of it
at the end, and its typed bytes are taken as the characters they are.
Usage: terminal_type_e2e.py PATH_TO_VISTREL PATH_TO_ZOLAPP PATH_TO_CONSOLE_PROBE"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import TerminalSession  # noqa: E402

VISTREL = None
ZOLAPP = None
PROBE = None
AFTER_EXIT = "<ended>"


class TerminalTypeTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.work_dir.cleanup)
        with open(os.path.join(self.work_dir.name, "a.ans"), "wb") as f:
            f.write(b"\x1b[1;31mart\x1b[0m\r\n")

    def session(self, *command, **options):
        s = TerminalSession(list(command), cwd=self.work_dir.name, after_exit_text=AFTER_EXIT, timeout=20, **options)
        self.addCleanup(s.close)
        return s

    def test_a_dumb_terminal_is_refused_before_anything_is_sent(self):
        cases = [([VISTREL, "a.ans"], "vistrel: TERM=dumb cannot place the cursor", "vistrel --text"),
                 ([ZOLAPP], "zolapp: TERM=dumb cannot place the cursor", None)]
        for command, start, pointer in cases:
            with self.subTest(command[0]):
                s = self.session(*command, term="dumb")
                self.assertEqual(s.wait_exit(), 2)
                screen = s.wait_for_text(AFTER_EXIT)
                output = s.output().decode()
                self.assertNotIn("\x1b", output, "nothing but the line is sent")
                line = output[:output.index(AFTER_EXIT)].strip()
                self.assertTrue(line.startswith(start), line)
                self.assertNotIn("\n", line)
                if pointer:
                    self.assertIn(pointer, line)
                self.assertEqual(s.terminal_problems(), [], s.stty())
                self.assertEqual(screen.row(1).rstrip(), line)


    def latin1_locale(self):
        """LC_ALL and LOCPATH for an en_US locale in ISO-8859-1, made in a directory of
        the test's own."""
        locales = tempfile.TemporaryDirectory()
        self.addCleanup(locales.cleanup)
        made = subprocess.run(["localedef", "-i", "en_US", "-f", "ISO-8859-1",
                               os.path.join(locales.name, "en_US.ISO-8859-1")], capture_output=True, text=True)
        if not os.path.isdir(os.path.join(locales.name, "en_US.ISO-8859-1")):
            self.fail("localedef made no locale (the locales package has its sources): " + made.stderr)
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "locpath_leak.supp")
        return {"LOCPATH": locales.name, "LC_ALL": "en_US.ISO-8859-1", "LSAN_OPTIONS": "suppressions=" + suppressions}

    def test_a_latin1_locale_gets_latin1_bytes(self):
        # é, a line and a block in code page 437, then q
        with open(os.path.join(self.work_dir.name, "latin.ans"), "wb") as f:
            f.write(b"caf\x82 \xc4\xc4 \xdb\r\n")
        s = self.session(VISTREL, "latin.ans", env=self.latin1_locale())
        s.wait_until(lambda: b"caf\xe9 -- ?" in s.output(), "the art in Latin-1")
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)
        s.wait_until(lambda: AFTER_EXIT.encode() in s.output(), "the end")
        output = s.output()
        self.assertIsNone(re.search(rb"[\xc2-\xf4][\x80-\xbf]", output), "no UTF-8")
        self.assertIn(b"vistrel: the locale's ISO-8859-1 has no block or box glyphs: they showed as ?\r\n", output)

    def test_latin1_keys_are_taken_as_their_characters(self):
        s = self.session(PROBE, "keys", env=self.latin1_locale())
        s.wait_for_text("keys:", column=1, row=1)
        s.send_keys("-H", "e9", "df")  # é and ß, one byte each
        s.wait_for(lambda scr: scr.row(2).split() == ["130", "225"], "the typed characters")
        s.send_text("q")
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    ZOLAPP = os.path.abspath(sys.argv.pop(1))
    PROBE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
