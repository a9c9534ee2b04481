"""zolapp's forms in a real terminal (tmux): a whole MUZ application typed in and its
file compared byte for byte, an Escape that writes nothing, a second application
under the same abbreviation that leaves the first file as it was, a FIFO at the file's
name that is left alone without a hang, and the answers kept in the rescue file when
the application file cannot be written.
Usage: forms_e2e.py PATH_TO_ZOLAPP"""

import os
import shutil
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import WHITE, TerminalSession  # noqa: E402

ZOLAPP = None
MENU_TIMEOUT = 30  # the logo's slide into the menu takes its time
STORY_END = "The revolution is here, and it is hand-made."
TERMINATOR = b"-Zol- 1995 Application"

# One MUZ answer per field: the keys sent (("text", ...) literally, ("key", ...) by
# tmux key name) and the bytes the answer leaves in the file, None for the first parts
# of a joined answer. Every field waits for Enter; a full one does not store it.
def keys_of(text):
    return [("text", text), ("key", "Enter")] if text else [("key", "Enter")]


def full(text):
    """Text that fills its field."""
    return (keys_of(text), text.encode("cp437"))


def short(text):
    """Text shorter than its field: the Enter stays in the answer as a 13."""
    return (keys_of(text), text.encode("cp437") + b"\r")


def part(text):
    """An earlier part of a joined answer; its bytes show in the line of the last."""
    return (keys_of(text), None)


def last(text, line):
    """The last part of a joined answer and the whole line it completes."""
    return (keys_of(text), line)


MUZ_ANSWERS = [
    # page 1
    ([("text", "Deadbeef"), ("key", "BSpace"), ("key", "BSpace"), ("key", "BSpace"),
      ("text", "eat"), ("key", "Enter")], b"Deadbeat\r"),
    full("XY"),
    short("Jan Novák"),
    part("555"), part("123"), last("4567", b"5551234567"),
    short("evenings"),
    part("55"), part("123"), last("4567", b"55\r1234567"),
    full("y"),
    short("dark ambient"),
    short("The Void"),
    short("12"),
    short("40"),
    short("5"),
    ([("text", "nobody"), ("key", "Left"), ("key", "Enter")], b"nobody\0K\r"),
    part("Brno"), part("CZ"), last("Czechia", b"Brno\rCZCzechia\r"),
    short("486DX2"),
    full("Gravis Ultrasnd!"),
    short("USR Courier"),
    short("14400"),
    full("y"),
    full("y"),
    # page 2
    short("36"),
    short("19"),
    short("none, this is my first try"),
    short("Jean Michel Jarre"),
    full("I"), full("T"), full("I"), full("T"), full("N"),
    full("I"), full("T"), full("I"), full("T"), full("N"),
    short("24"),
    full("y"), full("n"), short(""),
    # page 3
    full("y"),
    short("S3M and XM"),
    full("mods"),
    full("y"),
    part("02"), last("30", b"0230"),
    full("top"),
    full("n"), full("y"), full("n"), full("n"), full("y"), full("n"),
    short("coffee"), short(""), short(""),
    full("n"),
    # page 4
    short("Orbital"), short("Front 242"), short("KMFDM"), short("Underworld"),
    short("The Orb"), short("Autechre"), full("Future Sound of London and friends!"),
    short("Leftfield"), short("Biosphere"), short("Sabres of Paradise"),
]
assert len(MUZ_ANSWERS) == 71


def expected_file(answers):
    lines = [line for _, line in answers if line is not None]
    return b"".join(line + b"\r\n" for line in lines) + TERMINATOR + b"\r\n"


class FormsTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        # Rescue files go to a directory of the test's own, never the user's.
        self.state_dir = tempfile.TemporaryDirectory()
        self.session = TerminalSession([ZOLAPP], cwd=self.work_dir.name, timeout=20,
                                       env={"XDG_STATE_HOME": self.state_dir.name})
        # The opening tells its story, then waits for Enter before the menu.
        self.session.wait_for_text(STORY_END, timeout=MENU_TIMEOUT)
        self.session.send_keys("Enter")

    def tearDown(self):
        self.session.close()
        os.makedirs(self.work_dir.name, exist_ok=True)  # for its cleanup
        self.work_dir.cleanup()
        self.state_dir.cleanup()

    def path(self, name):
        return os.path.join(self.work_dir.name, name)

    def wait_for_menu(self, item_column=68, item_row=18):
        s = self.session
        return s.wait_for(lambda scr: scr.text(68, 18, 9) == "MuSIC app" and scr.text(66, 22, 13) == "Quit Re Ve RU"
                          and scr.cell(item_column, item_row).fg == WHITE,
                          "the menu", timeout=MENU_TIMEOUT)

    def answer(self, fields):
        s = self.session
        for keys, _ in fields:
            for kind, value in keys:
                if kind == "text":
                    s.send_text(value)
                else:
                    s.send_keys(value)

    def start_muz(self):
        self.wait_for_menu()
        self.session.send_keys("Enter")
        self.session.wait_for_text("Zol Muz", column=62, row=3)

    def answer_muz_pages(self, answers):
        """Answers the MUZ form page by page, each page's answers once it shows."""
        s = self.session
        self.answer(answers[:26])
        s.wait_for_text("Page 2", column=64, row=1)
        self.answer(answers[26:44])
        s.wait_for_text("Page 3", column=66, row=2)
        self.answer(answers[44:61])
        s.wait_for_text("Page 4", column=70, row=1)
        self.answer(answers[61:])

    def test_a_whole_application_is_written_as_typed(self):
        s = self.session
        self.start_muz()
        self.answer_muz_pages(MUZ_ANSWERS)
        self.wait_for_menu()
        self.assertFalse(s.cursor()[2], "the cursor is hidden on the menu again")
        self.assertEqual(os.listdir(self.work_dir.name), ["XY-MUZ.APP"])
        with open(self.path("XY-MUZ.APP"), "rb") as f:
            content = f.read()
        self.assertEqual(content, expected_file(MUZ_ANSWERS))
        self.assertEqual(content.count(b"\r\n"), 65)
        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_answers_are_kept_when_the_application_file_cannot_be_written(self):
        # The directory goes away before the last Enter (root writes in a read-only one).
        s = self.session
        self.start_muz()
        self.answer_muz_pages(MUZ_ANSWERS[:-1])
        s.send_text("Sabres of Paradise")
        s.wait_for(lambda scr: scr.find("Sabres of Paradise") is not None, "the last answer typed")
        shutil.rmtree(self.work_dir.name)
        s.send_keys("Enter")
        self.assertEqual(s.wait_exit(), 2)  # path not found
        rescue = os.path.join(self.state_dir.name, "zol", "XY-MUZ.APP")
        with open(rescue, "rb") as f:
            self.assertEqual(f.read(), expected_file(MUZ_ANSWERS))
        s.wait_until(lambda: b"Runtime error 2" in s.output(), "the run-time error")
        self.assertIn(b"The answers are kept in " + rescue.encode() + b"\r\nRuntime error 2\r\n", s.output())
        self.assertEqual(s.terminal_problems(), [], s.stty())

    def test_a_fifo_at_the_name_counts_as_an_existing_file(self):
        # Opening it for reading would wait for a writer for ever.
        s = self.session
        fifo = self.path("XY-MUZ.APP")
        os.mkfifo(fifo)
        self.start_muz()
        self.answer(MUZ_ANSWERS)
        self.wait_for_menu()
        self.assertEqual(os.listdir(self.work_dir.name), ["XY-MUZ.APP"])
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_escape_in_a_form_writes_nothing_and_returns_to_the_menu(self):
        s = self.session
        self.wait_for_menu()
        s.send_keys("Down", "Up")  # wander, then back to MuSIC app
        self.start_muz()
        self.answer(MUZ_ANSWERS[:4])  # up to the area code
        s.wait_for(lambda scr: scr.text(61, 4, 3) == "555", "the area code typed")
        s.send_keys("Escape")
        self.wait_for_menu()
        self.assertFalse(s.cursor()[2], "the cursor is hidden on the menu again")
        self.assertEqual(os.listdir(self.work_dir.name), [])
        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(os.listdir(self.work_dir.name), [])

    def test_the_same_abbreviation_twice_keeps_the_first_file(self):
        s = self.session
        second = [short("Someone Else")] + MUZ_ANSWERS[1:]
        for answers in (MUZ_ANSWERS, second):
            self.start_muz()
            self.answer(answers)
            self.wait_for_menu()
        with open(self.path("XY-MUZ.APP"), "rb") as f:
            self.assertEqual(f.read(), expected_file(MUZ_ANSWERS))
        self.assertEqual(os.listdir(self.work_dir.name), ["XY-MUZ.APP"])
        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_a_file_size_limit_ends_with_the_runtime_error_not_a_signal(self):
        # with a file size limit of 0 the write fails; SIGXFSZ must not kill the program
        self.session.close()
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        self.session = TerminalSession(["sh", "-c", 'ulimit -f 0; exec "$0"', ZOLAPP], cwd=self.work_dir.name,
                                       env={"HOME": home.name, "XDG_STATE_HOME": home.name}, timeout=20,
                                       after_exit_text="<ended>")
        s = self.session
        s.wait_for_text(STORY_END, timeout=MENU_TIMEOUT)
        s.send_keys("Enter")
        self.start_muz()
        self.answer(MUZ_ANSWERS)
        self.assertEqual(s.wait_exit(), 101)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        screen = s.wait_for_text("<ended>")
        # on a line of its own below the page, never after text the page left on its row
        column, row = screen.find("Runtime error 101")
        self.assertEqual((column, screen.row(row).rstrip()), (1, "Runtime error 101"), str(screen))
        self.assertEqual([name for name in os.listdir(self.work_dir.name) if name.endswith(".tmp")], [])


if __name__ == "__main__":
    ZOLAPP = os.path.abspath(sys.argv.pop(1))
    unittest.main()
