"""The terminal console in a real terminal (tmux), through console_probe: the keys tmux
sends as a terminal would, the bell without audio, a run-time error's exit, plain text
below the shell's lines; and in a bare pseudo-terminal that stops reading, the signals
that must still end the program.
Usage: terminal_console_e2e.py PATH_TO_CONSOLE_PROBE"""

import os
import pty
import signal
import sys
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import TerminalSession  # noqa: E402

PROBE = None


class TerminalConsoleTest(unittest.TestCase):
    def start(self, *arguments, shell_lines=0, width=80, height=25):
        command = [PROBE, *arguments]
        if shell_lines:
            # the shell's own output before the program starts
            command = ["sh", "-c", 'for i in $(seq %d); do echo "shell $i"; done; exec "$@"' % shell_lines,
                       "sh", *command]
        self.session = TerminalSession(command, after_exit_text="<ended>", width=width, height=height)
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

    def test_keys_typed_while_the_terminal_is_too_small_wait_for_the_page(self):
        s = self.start("sized-keys", height=24)
        s.wait_for_text("Please enlarge the terminal to 80 x 25 (now 80 x 24)", column=1, row=1)
        s.send_text("a")
        s.resize(79, 30)  # still too narrow: keys stay held until the page shows
        s.send_text("b")
        s.resize(80, 25)
        s.wait_for(lambda scr: scr.row(2).split() == ["97@80x25", "98@80x25"], "the held keys")
        self.assertEqual(s.capture().row(1).rstrip(), "keys:")
        s.send_text("q")
        self.expect_restored(0)

    def test_below_the_art_views_minimum_keys_act_at_once(self):
        # The request fits 19 x 4 in lines and says how to leave; keys are not held.
        s = self.start("art-keys", width=19, height=4)
        screen = s.wait_for_text("quits.", column=1, row=4)
        self.assertEqual([screen.row(row).rstrip() for row in range(1, 5)],
                         ["Please enlarge the", "terminal to 20 x 5", "(now 19 x 4). q", "quits."])
        self.assertIn(b"\x1b[8;5;20t", s.output())  # asked to grow to the minimum
        s.send_text("a")
        s.resize(20, 5)
        s.wait_for(lambda scr: scr.row(2).split() == ["97@19x4"], "the key acted on while the request showed")
        for leave in ("q", "Escape"):
            with self.subTest(leave=leave):
                if leave != "q":
                    self.start("art-keys", width=19, height=4)
                self.session.resize(12, 3)
                self.session.wait_for_text("Please", column=1, row=1)
                self.session.send_keys(leave)
                self.expect_restored(0)

    def test_tone_without_audio_rings_the_bell_once_each(self):
        s = self.start("bell")
        s.wait_for_text("rang", column=1, row=2)
        self.assertEqual(s.output().count(b"\a"), 2)
        s.send_keys("Enter")
        self.expect_restored(0)

    def test_runtime_error_restores_then_reports_on_a_line_of_its_own(self):
        self.start("runtime-error")
        screen = self.expect_restored(101)
        self.assertEqual(screen.text(1, 1, 7), "working")
        self.assertEqual(screen.text(1, 2, 10), "still here")
        self.assertEqual(screen.row(3).rstrip(), "Runtime error 101", str(screen))
        self.assertIsNone(screen.find("diagnostic"), str(screen))

    def test_a_crash_restores_the_terminal_and_leaves_the_page_above(self):
        s = self.start("crash")
        self.assertEqual(s.wait_exit(), 128 + signal.SIGABRT)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        screen = s.wait_for_text("<ended>")
        self.assertEqual(screen.row(1).rstrip(), "about to crash")
        # the shell's next output (its report of the signal, then the driver's text)
        # starts on row 3, below the page text, not over it
        self.assertEqual(screen.row(2).rstrip(), "here", str(screen))
        column, row = screen.find("<ended>")
        self.assertEqual(column, 1)
        self.assertGreaterEqual(row, 4, str(screen))
        self.assertTrue(s.cursor()[2], "cursor shown")

    def test_plain_text_continues_below_the_shells_lines(self):
        # (shell lines, lines written, the first shell line still on screen, and the
        # row of the first line written); the terminal scrolls as text reaches its
        # last row, the shell's lines with it
        cases = [(3, 2, 1, 4), (22, 5, 4, 20), (3, 30, None, None)]
        for shell_lines, lines, first_shell, first_row in cases:
            with self.subTest(shell_lines=shell_lines, lines=lines):
                s = self.start("lines", str(lines), shell_lines=shell_lines)
                screen = s.wait_for_text("line %d" % lines)
                column, row = screen.find("line %d" % lines)
                self.assertEqual(column, 1)
                if first_shell is not None:
                    self.assertEqual(screen.row(1).rstrip(), "shell %d" % first_shell, str(screen))
                    self.assertEqual(screen.row(first_row - 1).rstrip(), "shell %d" % shell_lines, str(screen))
                    self.assertEqual(screen.row(first_row).rstrip(), "line 1", str(screen))
                    self.assertEqual(row, first_row + lines - 1, str(screen))
                else:  # the page itself scrolled: only its last 24 lines show
                    self.assertEqual(screen.row(1).rstrip(), "line %d" % (lines - 23), str(screen))
                    self.assertEqual(row, 24, str(screen))
                self.assertEqual(s.cursor()[:2], (1, row + 1))
                s.send_text("q")
                self.expect_restored(0)


class StalledTerminalTest(unittest.TestCase):
    """A terminal that stops reading (a hung remote session) holds every write; the
    signals that end a program must end it all the same, with the modes restored."""

    def flood_until_blocked(self):
        pid, master = pty.fork()
        if pid == 0:
            try:
                os.execv(PROBE, [PROBE, "flood"])
            finally:
                os._exit(127)
        self.addCleanup(os.close, master)
        self.addCleanup(self.reap, pid)
        seen = b""
        while b"ABCDEFGHIJ" not in seen:
            seen = seen[-64:] + os.read(master, 65536)
        # From here nothing is read: the probe fills the terminal's buffer, then waits.
        self.wait_for(lambda: self.state(pid) == "S", "the probe to block on its output")
        return pid, master

    def state(self, pid):
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0]

    def wait_for(self, condition, what, timeout=10):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                self.fail("timed out waiting for " + what)
            time.sleep(0.01)

    def reap(self, pid):
        try:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass

    def test_ending_signals_end_a_blocked_program(self):
        for number, status in ((signal.SIGTERM, 143), (signal.SIGHUP, 129), (signal.SIGINT, 255)):
            with self.subTest(signal=number.name):
                pid, master = self.flood_until_blocked()
                os.kill(pid, number)
                ended = []
                self.wait_for(lambda: ended.append(os.waitpid(pid, os.WNOHANG)) or ended[-1][0] == pid,
                              "the probe to end")
                self.assertEqual(os.waitstatus_to_exitcode(ended[-1][1]), status)
                lflag = termios.tcgetattr(master)[3]
                self.assertTrue(lflag & termios.ECHO and lflag & termios.ICANON, "modes restored")


    def test_sigtstp_stops_a_blocked_program_with_its_modes_restored(self):
        pid, master = self.flood_until_blocked()
        os.kill(pid, signal.SIGTSTP)
        self.wait_for(lambda: self.state(pid) == "T", "the probe to stop")
        lflag = termios.tcgetattr(master)[3]
        self.assertTrue(lflag & termios.ECHO and lflag & termios.ICANON, "modes restored while stopped")
        os.kill(pid, signal.SIGCONT)
        self.wait_for(lambda: not termios.tcgetattr(master)[3] & termios.ICANON, "raw mode again")
        os.kill(pid, signal.SIGTERM)
        ended = []
        self.wait_for(lambda: ended.append(os.waitpid(pid, os.WNOHANG)) or ended[-1][0] == pid, "the probe to end")
        self.assertEqual(os.waitstatus_to_exitcode(ended[-1][1]), 143)


if __name__ == "__main__":
    PROBE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
