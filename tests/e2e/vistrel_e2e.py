"""vistrel in a real terminal (tmux): the sound questions, the intro, the list of a
directory of release files with their SAUCE titles, scrolling, and the ways out.
Usage: vistrel_e2e.py PATH_TO_VISTREL"""

import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import DARK_GREY, LIGHT_GREY, WHITE, TerminalSession  # noqa: E402

VISTREL = None

AFTER_EXIT = "<ended>"
FIRST_QUESTION = "Would you like to use sound? Y/N: "
SECOND_QUESTION = "Do you have a Sound Blaster comapdible card? Y/N: "
OPENING_LINE = "v i s t r e l \u00b7 v 1"
LAST_INTRO_LINE = "welcome, and stay as long as you like -- the night is young!"
LIGHT_RED = (255, 85, 85)
RED = (170, 0, 0)

# name, SAUCE title and author (None: no record); listed .NFO, then .ANS, then .LIT
FILES = [
    ("ALPHA.NFO", "Alpha release notes", "Ann"),
    ("beta.nfo", "Beta and its friends", "Bob the Builder"),
    ("CHARLIE.NFO", None, None),
    ("DELTA.ANS", "Delta in blocks", "Dee"),
    ("Echo.Ans", "Echo art", "Eve"),
    ("FOXTROT.LIT", "Foxtrot, a poem", "Fay"),
]


def sauce(title, author):
    record = bytearray(b"\0" * 128)
    record[0:7] = b"SAUCE00"
    record[7:42] = title.encode("cp437").ljust(35)
    record[42:62] = author.encode("cp437").ljust(20)
    return bytes(record)


class VistrelTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        for name, title, author in FILES:
            with open(os.path.join(self.work_dir.name, name), "wb") as f:
                f.write(b"Text of " + name.encode() + b"\r\n")
                if title is not None:
                    f.write(b"\x1a" + sauce(title, author))
        os.mkdir(os.path.join(self.work_dir.name, "FOLDER.NFO"))
        with open(os.path.join(self.work_dir.name, ".HIDDEN.NFO"), "wb") as f:
            f.write(b"hidden")
        self.session = TerminalSession([VISTREL], cwd=self.work_dir.name, after_exit_text=AFTER_EXIT,
                                       env={"SDL_AUDIODRIVER": "dummy"}, timeout=20)

    def tearDown(self):
        self.session.close()
        self.work_dir.cleanup()

    def answer(self, question, key):
        """The last answer's echo is soon cleared by the intro, so only a first answer
        that leads to the second question can be seen to stay."""
        s = self.session
        s.wait_for_text(question)
        s.send_text(key)

    def through_intro(self):
        s = self.session
        s.wait_for_text(OPENING_LINE, column=30, row=12)
        s.wait_for_text(LAST_INTRO_LINE, row=17)
        s.send_text(" ")
        s.wait_for_text("vistrel version 1.O", column=30, row=12)
        return s.wait_for_text("ALPHA.NFO", column=6, row=17)

    def expect_end_screen(self):
        s = self.session
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        screen = s.wait_for_text(AFTER_EXIT)
        # the end screen stays above the prompt, which comes below it on row 16
        self.assertEqual(screen.text(1, 7, 11), "t h a n k s", str(screen))
        self.assertEqual(screen.find(AFTER_EXIT), (1, 16), str(screen))
        self.assertTrue(s.cursor()[2], "cursor shown")

    def test_sound_yes_then_no_card_intro_and_escape(self):
        s = self.session
        s.wait_for_text(FIRST_QUESTION)
        s.send_text("x?")  # ignored, not echoed
        self.answer(FIRST_QUESTION, "y")
        screen = s.wait_for_text(SECOND_QUESTION, column=1, row=2)
        self.assertEqual(screen.text(1, 1, len(FIRST_QUESTION) + 2), FIRST_QUESTION + "Y ")
        self.assertEqual([screen.cell(c, 1).fg for c in (1, 2, 3, 35)], [WHITE, LIGHT_GREY, DARK_GREY, WHITE])
        self.answer(SECOND_QUESTION, "n")
        self.through_intro()
        s.send_keys("Escape")
        self.expect_end_screen()

    def test_no_sound_skips_the_second_question(self):
        s = self.session
        self.answer(FIRST_QUESTION, "N")
        self.through_intro()
        self.assertNotIn(b"Sound Blaster", s.output())
        s.send_keys("Escape")
        self.expect_end_screen()

    def test_list_shows_titles_and_authors_and_scrolls(self):
        s = self.session
        self.answer(FIRST_QUESTION, "n")
        screen = self.through_intro()
        # name at column 6, title at 21, author at 55; a file without a record shows
        # the placeholder
        self.assertEqual(screen.text(6, 17, 69), "ALPHA.NFO      " + "Alpha release notes".ljust(32) + "  "
                         + "Ann".ljust(20))
        self.assertEqual(screen.text(6, 18, 12), "beta.nfo    ")
        self.assertEqual(screen.text(55, 18, 15), "Bob the Builder")
        self.assertEqual(screen.text(6, 19, 58), "CHARLIE.NFO    no description                    no artist")
        self.assertEqual(screen.text(6, 20, 12), "DELTA.ANS   ")
        self.assertEqual(screen.text(6, 21, 12), "Echo.Ans    ")
        self.assertEqual((screen.cell(6, 17).fg, screen.cell(6, 17).bg), (LIGHT_RED, RED))
        self.assertEqual(screen.text(1, 17, 1) + screen.text(80, 17, 1), "[]")

        # one key at a time: keys that come while the list works on one are thrown away
        for row in (18, 19, 20, 21):
            s.send_keys("Down")
            s.wait_for(lambda scr: scr.cell(6, row).bg == RED, "row %d highlighted" % row)
        s.send_keys("Down")
        # (the whole row: a capture may come while the list is being drawn)
        screen = s.wait_for(lambda scr: scr.text(6, 21, 11) == "FOXTROT.LIT"
                            and scr.text(21, 21, 15) == "Foxtrot, a poem", "FOXTROT.LIT's row")
        self.assertEqual(screen.text(6, 17, 12), "beta.nfo    ")
        self.assertEqual(screen.cell(6, 21).bg, RED)
        for row in (20, 19, 18, 17):
            s.send_keys("Up")
            s.wait_for(lambda scr: scr.cell(6, row).bg == RED, "row %d highlighted" % row)
        s.send_keys("Up")
        screen = s.wait_for(lambda scr: scr.cell(6, 17).bg == RED and scr.text(6, 17, 9) == "ALPHA.NFO",
                            "the first entry highlighted at the top")
        self.assertNotIn("FOLDER", str(screen))
        self.assertNotIn("HIDDEN", str(screen))

        s.send_keys("Enter")
        s.wait_for_text("Text of ALPHA.NFO", column=1, row=1)
        s.send_keys("Escape")
        s.wait_for_text("ALPHA.NFO", column=6, row=17)
        s.send_keys("Escape")
        self.expect_end_screen()

    def test_ctrl_c_breaks_with_255(self):
        s = self.session
        self.answer(FIRST_QUESTION, "n")
        self.through_intro()
        s.send_keys("C-c")
        self.assertEqual(s.wait_exit(), 255)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        screen = s.wait_for_text(AFTER_EXIT)
        self.assertIsNotNone(screen.find("^C"), str(screen))
        after = screen.cell(*screen.find(AFTER_EXIT))
        self.assertEqual((after.fg, after.bg), (None, None), "colours reset")
        self.assertTrue(s.cursor()[2], "cursor shown")

    def test_questions_start_below_the_shells_lines(self):
        self.session.close()
        self.session = TerminalSession(["sh", "-c", 'printf "one\\ntwo\\nthree\\n"; exec "$0"', VISTREL],
                                       cwd=self.work_dir.name, after_exit_text=AFTER_EXIT,
                                       env={"SDL_AUDIODRIVER": "dummy"}, timeout=20)
        s = self.session
        screen = s.wait_for_text(FIRST_QUESTION)
        self.assertIn(b"\x1b[6n", s.output(), "the terminal is asked where its cursor is")
        self.assertEqual(screen.find(FIRST_QUESTION), (1, 4), str(screen))
        self.assertEqual([screen.row(row).rstrip() for row in (1, 2, 3)], ["one", "two", "three"])
        self.answer(FIRST_QUESTION, "y")
        screen = s.wait_for_text(SECOND_QUESTION, column=1, row=5)
        self.assertEqual(screen.row(1).rstrip(), "one")
        self.answer(SECOND_QUESTION, "n")
        self.through_intro()  # the intro clears the page: from here on it is at the top-left
        s.send_keys("Escape")
        self.expect_end_screen()

    def test_sigterm_in_the_list_leaves_the_prompt_below_the_page(self):
        s = self.session
        self.answer(FIRST_QUESTION, "n")
        self.through_intro()
        s.wait_for(lambda scr: scr.row(23).strip() != "", "the ticker")
        s.signal(signal.SIGTERM)
        self.assertEqual(s.wait_exit(), 143)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        screen = s.wait_for_text(AFTER_EXIT)
        column, row = screen.find(AFTER_EXIT)
        self.assertEqual((column, screen.row(row).rstrip()), (1, AFTER_EXIT), str(screen))
        self.assertGreater(row, screen.find("ALPHA.NFO")[1], str(screen))
        # the program left the cursor on a fresh row of its own; the driver's line end follows
        self.assertEqual(screen.row(row - 1).strip(), "", str(screen))
        self.assertTrue(s.cursor()[2], "cursor shown")

    def test_ctrl_l_repaints_the_list_after_foreign_output(self):
        s = self.session
        self.answer(FIRST_QUESTION, "n")
        listed = self.through_intro()
        s.write_to_terminal("\r\nBroadcast message from root\r\n")
        s.wait_for_text("Broadcast message from root")
        s.send_keys("C-l")
        screen = s.wait_for(lambda scr: scr.find("Broadcast") is None and scr.text(6, 17, 9) == "ALPHA.NFO",
                            "the list repainted")
        self.assertEqual([screen.row(row) for row in range(1, 26) if row != 23],
                         [listed.row(row) for row in range(1, 26) if row != 23])  # row 23: the ticker
        s.send_keys("Escape")
        self.expect_end_screen()


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
