"""vistrel's art view in a real terminal (tmux): `vistrel a.ans b.nfo`, scrolled with
each of its keys and the mouse wheel, on to the next file, its info panel, and q out
with the terminal given back and mouse reporting switched off again; a search found
and highlighted, n to the next, a failed search said, counts, the help page and the
file's facts; `cat a.ans | vistrel - +30` with keys from the terminal; 132-column art
whole on a terminal as wide, sideways at 80 columns; `vistrel DIR`
runs the release viewer in DIR; names that cannot be shown are refused.
Usage: art_view_e2e.py PATH_TO_VISTREL"""

import os
import sys
import tempfile
import zipfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tmux_driver import TerminalSession  # noqa: E402

VISTREL = None
AFTER_EXIT = "<ended>"
MOUSE_ON = b"\x1b[?1000h"
MOUSE_OFF = b"\x1b[?1000l"


def sauce(title, author, text_bytes, width=80):
    def field(text, length):
        return text.encode("ascii").ljust(length, b" ")
    return (b"\x1aSAUCE00" + field(title, 35) + field(author, 20) + field("Zol", 20) + b"19950814" +
            text_bytes.to_bytes(4, "little") + b"\x01\x01" + width.to_bytes(2, "little") + bytes(7) +
            bytes(1) + bytes(22))


# 132-column art: a first row of 40 A, 52 B and 40 C with an X at column 100, a
# second row, and a z at column 132 of the third.
WIDE_ROW = "A" * 40 + "B" * 52 + "C" * 7 + "X" + "C" * 32
WIDE_TEXT = (b"\x1b[44m" + b"A" * 40 + b"\x1b[42m" + b"B" * 52 + b"\x1b[41m" + b"C" * 40 + b"\x1b[0m" +
             b"second row\r\n\x1b[1;100H\x1b[1mX\x1b[0m\x1b[3;132Hz")


class ArtViewTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        text = b"".join(b"\x1b[1;3%dmline %d\x1b[0m\r\n" % (1 + n % 7, n) for n in range(1, 101))
        with open(os.path.join(self.work_dir.name, "a.ans"), "wb") as f:
            f.write(text + sauce("Hundred lines", "Tester", len(text)))
        with open(os.path.join(self.work_dir.name, "b.nfo"), "wb") as f:
            f.write(b"release notes\nwritten with line feeds only\n")
        with open(os.path.join(self.work_dir.name, "wide.ans"), "wb") as f:
            f.write(WIDE_TEXT + sauce("Wide", "Tester", len(WIDE_TEXT), width=132))
        self.session = None

    def tearDown(self):
        if self.session is not None:
            self.session.close()
        self.work_dir.cleanup()

    def start(self, *arguments, width=80, height=25, command=None):
        self.session = TerminalSession(command or [VISTREL, *arguments], cwd=self.work_dir.name, width=width,
                                       height=height, after_exit_text=AFTER_EXIT, timeout=30)
        return self.session

    def top_line(self, number):
        return self.session.wait_for(lambda s: s.row(1).strip() == "line %d" % number, "line %d on row 1" % number)

    def test_scroll_next_file_info_and_quit(self):
        s = self.start("a.ans", "b.nfo")
        # (the status line's end too, the last the page draws: the rows below the first
        # may not be on the terminal yet when it is)
        screen = s.wait_for(lambda scr: scr.row(1).strip() == "line 1"
                            and scr.row(25).rstrip().endswith("rows 1-24/100 24%"), "the whole first page")
        # Blank cells are black as the art has them, not the terminal's own background.
        self.assertEqual([screen.cell(column, row).bg for column, row in ((1, 1), (80, 1), (40, 24))],
                         [(0, 0, 0)] * 3)
        status = screen.row(25)
        self.assertIn("a.ans (1/2)", status)
        self.assertIn("Hundred lines by Tester", status)
        self.assertIn("rows 1-24/100 24%", status)

        steps = [(["Down"], 2), (["j"], 3), (["Up"], 2), (["k"], 1), (["NPage"], 25), (["Space"], 49),
                 (["b"], 25), (["PPage"], 1), (["End"], 77), (["Home"], 1), (["G"], 77), (["g"], 1)]
        for keys, top in steps:
            s.send_keys(*keys)
            self.top_line(top)
        self.assertIn(MOUSE_ON, s.output(), "mouse reporting is on while the view runs")
        # The wheel, as the terminal reports it with mouse reporting on: 3 rows a notch.
        s.send_text("\x1b[<65;10;10M")
        self.top_line(4)
        s.send_text("\x1b[<64;10;10M")
        self.top_line(1)

        s.send_text(":n")
        screen = s.wait_for(lambda scr: "b.nfo (2/2)" in scr.row(25), "the second file")
        self.assertEqual(screen.row(1).rstrip(), "release notes")
        self.assertEqual(screen.row(2).rstrip(), "written with line feeds only")
        s.send_keys("i")
        s.wait_for_text("This file has no SAUCE record.")
        s.send_keys("Escape")  # closes the panel only
        s.wait_for(lambda scr: scr.find("SAUCE record") is None, "the panel closed")
        s.send_text(":p")
        s.wait_for(lambda scr: "a.ans (1/2)" in scr.row(25), "the first file again")
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        s.wait_for_text(AFTER_EXIT)
        self.assertTrue(s.cursor()[2], "cursor shown")
        output = s.output()
        self.assertGreater(output.rfind(MOUSE_OFF), output.rfind(MOUSE_ON), "mouse reporting off at the end")
        # The view clears the page first: the shell's cursor does not matter, and a
        # terminal that would not answer is not waited for.
        self.assertFalse(b"\x1b[6n" in output, "no question of where the cursor is")

    def test_an_artpack_shows_its_members(self):
        pack = os.path.join(self.work_dir.name, "PACK.ZIP")
        with zipfile.ZipFile(pack, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("ZOL.ANS", b"\x1b[1;33mthe piece\r\n")
            z.writestr("FILE_ID.DIZ", b"Zol pack 1996\r\n")
            z.writestr("../ESCAPE.ANS", b"up and out\r\n")
            z.writestr("BOMB.BIN", bytes(20 << 20))
        before = sorted(os.listdir(self.work_dir.name))
        s = self.start("PACK.ZIP")
        s.wait_for(lambda scr: "PACK.ZIP:FILE_ID.DIZ" in scr.row(25) and "Zol pack 1996" in scr.row(1),
                   "the pack's FILE_ID.DIZ first")
        s.send_keys(":", "n")
        s.wait_for(lambda scr: "PACK.ZIP:ZOL.ANS" in scr.row(25) and "the piece" in scr.row(1), "the next member")
        s.send_keys(":", "n", ":", "n")
        s.wait_for(lambda scr: "PACK.ZIP:BOMB.BIN" in scr.row(25) and "zip bomb" in scr.row(25), "the bomb named")
        s.send_keys("l")
        s.wait_for(lambda scr: scr.find("PACK.ZIP:ZOL.ANS") is not None and scr.find("ANSI") is not None,
                   "the list of members")
        s.send_keys("q", "q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(sorted(os.listdir(self.work_dir.name)), before, "nothing of the pack written")

    def test_pixels_where_the_terminal_has_none_say_why(self):
        # tmux answers the graphics query's device attributes without sixels, and not
        # kitty's query: P says so, and no answer acts as a key.
        s = self.start("a.ans")
        self.top_line(1)
        s.send_keys("P")
        s.wait_for(lambda scr: "no pixels: the terminal has no kitty graphics or sixels" in scr.row(25), "why there are no pixels")
        s.send_keys("j")
        self.top_line(2)
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)

    def test_wide_art_shows_whole_on_a_wide_terminal(self):
        s = self.start("wide.ans", width=140)
        # (the status line's end too, the last the page draws: the terminal may show the
        # rows above it first)
        screen = s.wait_for(lambda scr: scr.row(1).rstrip() == WIDE_ROW
                            and scr.row(25).rstrip().endswith("rows 1-3/3 100%"),
                            "all 132 columns of row 1 and the whole status line")
        self.assertEqual(screen.row(1)[80:132], WIDE_ROW[80:])
        self.assertEqual(screen.cell(100, 1).char, "X")
        self.assertEqual(screen.cell(120, 1).bg, screen.cell(95, 1).bg, "the C run keeps its red")
        self.assertNotEqual(screen.cell(120, 1).bg, screen.cell(85, 1).bg)
        self.assertEqual(screen.row(3).rstrip(), " " * 131 + "z")
        self.assertIn("wide.ans", screen.row(25))
        self.assertEqual(screen.cell(132, 25).bg, screen.cell(1, 25).bg, "the status line spans the width")
        self.assertEqual(screen.row(1)[132:].strip(), "")
        s.send_keys("Right")  # nowhere to go: the whole width shows
        s.send_keys("i")
        screen = s.wait_for_text("SAUCE")
        self.assertEqual(screen.find("SAUCE")[0], 39, "the panel in the middle of the terminal's width")
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        screen = s.wait_for_text(AFTER_EXIT)
        # The art stays above the prompt (its line end scrolled the first row away).
        self.assertEqual(screen.find("second row"), (1, 1))
        self.assertEqual(screen.find("z"), (132, 2))

    def test_wide_art_scrolls_sideways_at_80_columns(self):
        s = self.start("wide.ans")
        s.wait_for(lambda scr: scr.row(1) == WIDE_ROW[:80], "the first 80 columns")
        s.send_keys("Right")
        screen = s.wait_for(lambda scr: scr.row(1) == WIDE_ROW[40:120], "half the width further right")
        self.assertIn("cols 41-120/132", screen.row(25))
        s.send_keys("Left")
        s.wait_for(lambda scr: scr.row(1) == WIDE_ROW[:80], "back")
        s.send_text("\x1b)")  # as less has it: Escape and a parenthesis, typed together
        s.wait_for(lambda scr: scr.row(1) == WIDE_ROW[40:120], "right again")
        s.send_keys("Right")
        screen = s.wait_for(lambda scr: scr.row(1) == WIDE_ROW[52:], "the right edge")
        self.assertEqual(screen.cell(80, 3).char, "z")
        # The terminal made wide enough: the next key shows the whole width.
        s.resize(140, 25)
        s.send_keys("Left")
        s.wait_for(lambda scr: scr.row(1).rstrip() == WIDE_ROW, "the whole width after the resize")
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)

    def test_every_size_of_at_least_20_x_5(self):
        for width, height in ((80, 24), (132, 43), (20, 5)):
            with self.subTest(size=(width, height)):
                s = self.start("a.ans", width=width, height=height)
                screen = s.wait_for(lambda scr: scr.row(height).rstrip().endswith("%d%%" % (height - 1)),
                                    "the status line on the last row")
                # The canvas on every row but the last, the status line as wide as the terminal.
                self.assertEqual([screen.row(row).strip() for row in range(1, height)],
                                 ["line %d" % n for n in range(1, height)])
                self.assertTrue(screen.row(height).startswith(" a.ans"), screen.row(height))
                self.assertEqual(screen.cell(width, height).bg, screen.cell(1, height).bg, "across the width")
                s.send_keys("Space")
                self.top_line(height)  # a window is every row but the last
                s.send_keys("q")
                self.assertEqual(s.wait_exit(), 0)
                # The prompt comes on the status line's row, the window's art above it
                # (the driver's line end scrolls its first row away).
                screen = s.wait_for_text(AFTER_EXIT)
                self.assertEqual(screen.find(AFTER_EXIT), (1, height), str(screen))
                self.assertEqual(screen.row(height - 2).strip(), "line %d" % (2 * height - 2), str(screen))
                s.close()
                self.session = None

    def test_a_smaller_terminal_is_asked_to_grow_and_q_leaves(self):
        s = self.start("a.ans", width=19, height=4)
        screen = s.wait_for_text("enlarge")
        self.assertIn("q", str(screen).split("quits")[0][-4:], str(screen))
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        s.close()
        # Grown while it runs, the view is drawn at once at the new size.
        s = self.start("a.ans", width=19, height=4)
        s.wait_for_text("enlarge")
        s.resize(30, 8)
        s.wait_for(lambda scr: scr.row(7).strip() == "line 7" and scr.row(8).rstrip().endswith(" 7%"),
                   "the view at 30 x 8")
        s.resize(100, 30)
        s.wait_for(lambda scr: "rows 1-29/100" in scr.row(30), "the view at 100 x 30")
        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_search_counts_and_the_help_page(self):
        s = self.start("a.ans")
        self.top_line(1)
        s.send_text("/line 5")
        s.wait_for(lambda scr: scr.row(25).startswith("/line 5 "), "the pattern typed on the status line")
        s.send_keys("Enter")
        screen = self.top_line(5)
        # The match is highlighted (reversed), the rest of the row is not.
        self.assertEqual(screen.cell(1, 1).bg, (170, 170, 170))
        self.assertEqual(screen.cell(6, 1).bg, (170, 170, 170))
        self.assertEqual(screen.cell(7, 1).bg, (0, 0, 0))
        self.assertEqual(screen.cell(1, 2).bg, (0, 0, 0), "line 6 holds no match")
        s.send_text("n")
        self.top_line(50)
        s.send_text("n")
        self.top_line(51)
        s.send_text("/no such line")
        s.send_keys("Enter")
        screen = s.wait_for(lambda scr: "Pattern not found" in scr.row(25), "the failed search said")
        self.assertEqual(screen.row(1).strip(), "line 51", "the view stays")
        s.send_text("?line 3")
        s.send_keys("Enter")
        self.top_line(39)
        s.send_text("20g")
        self.top_line(20)
        s.send_text("d")
        self.top_line(32)
        s.send_keys("F1")
        screen = s.wait_for_text("The art view's keys", column=3, row=1)
        self.assertIn("The art view's keys", screen.row(25))
        self.assertIsNotNone(screen.find("Search forward for the (N-th) row holding the text."))
        s.send_text("q")
        self.top_line(32)
        s.send_text("=")
        s.wait_for(lambda scr: scr.row(25).startswith(" a.ans: 80 x 100, rows 32-55, "), "the file's facts")
        s.send_text("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())

    def test_played_as_a_modem_brought_it(self):
        s = self.start("--baud", "115200", "a.ans", height=26)
        s.wait_for(lambda scr: "played at 115200 baud" in scr.row(26), "the file played")
        screen = s.capture()
        self.assertEqual(screen.row(1).strip(), "line 77", "the screen scrolled as a BBS caller's did")
        s.send_keys("Space")
        # (the status line too: the page's rows may be on the terminal before it is)
        s.wait_for(lambda scr: scr.row(1).strip() == "line 1" and "a.ans" in scr.row(26), "the view's first page")
        s.send_keys("B")
        s.wait_for(lambda scr: "baud" in scr.row(26), "played again")
        s.send_keys("q")  # ends the playback
        self.top_line(1)
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)

    def test_standard_input_with_keys_from_the_terminal(self):
        s = self.start(command=["sh", "-c", "cat a.ans | exec \"$0\" - +30", VISTREL])
        s.wait_for(lambda scr: scr.row(1).strip() == "line 30"
                   and scr.row(25).startswith(" standard input \u2502 Hundred lines by Tester"),
                   "line 30 on row 1 and the status line")
        s.send_keys("Down")
        self.top_line(31)
        s.send_text("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())

    def test_ctrl_l_repaints_the_view_after_foreign_output(self):
        s = self.start("a.ans")
        shown = self.top_line(1)
        s.write_to_terminal("\x1b[2J\x1b[HBroadcast message from root\r\n")
        s.wait_for_text("Broadcast message from root")
        s.send_keys("C-l")
        screen = s.wait_for(lambda scr: scr.find("Broadcast") is None and scr.row(1).strip() == "line 1",
                            "the view repainted")
        self.assertEqual([screen.row(row) for row in range(1, 26)], [shown.row(row) for row in range(1, 26)])
        # With the info panel open, Ctrl-L closes it (as any key does) and repaints as well.
        s.send_keys("i")
        s.wait_for_text("Hundred lines")
        s.write_to_terminal("\x1b[2J\x1b[HBroadcast message from root\r\n")
        s.wait_for_text("Broadcast message from root")
        s.send_keys("C-l")
        screen = s.wait_for(lambda scr: scr.find("Broadcast") is None and scr.find("SAUCE") is None,
                            "the view repainted without the panel")
        self.assertEqual([screen.row(row) for row in range(1, 26)], [shown.row(row) for row in range(1, 26)])
        s.send_keys("q")
        self.assertEqual(s.wait_exit(), 0)

    def test_a_directory_runs_the_release_viewer_there(self):
        release = os.path.join(self.work_dir.name, "release")
        os.mkdir(release)
        os.rename(os.path.join(self.work_dir.name, "b.nfo"), os.path.join(release, "NOTES.NFO"))
        s = self.start("release")
        s.wait_for_text("Would you like to use sound? Y/N:")
        s.send_text("n")
        s.wait_for_text("welcome, and stay as long as you like")
        s.send_keys("Enter")  # any key goes on from the intro
        s.wait_for_text("NOTES.NFO")
        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_refuses_what_it_cannot_show(self):
        for arguments in (["missing.ans"], ["a.ans", "."]):
            session = self.start(*arguments)
            self.assertEqual(session.wait_exit(), 2)
            session.wait_for_text("vistrel: cannot show")
            self.assertNotIn(MOUSE_ON, session.output(), "the terminal was never taken")
            session.close()
            self.session = None


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
