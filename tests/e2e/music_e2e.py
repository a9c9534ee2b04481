"""zolapp's music in a real terminal (tmux), with SDL's disk driver as the sound card:
the module renderer crashing (SIGSEGV) while an application is typed costs the music
and nothing else: the form goes on, its file is written as typed, the output goes on
in silence, and at the end no process of the program is left. A render host that has
been stopped (SIGSTOP) never holds the program's end: every way out ends it at once
with the terminal given back.
Usage: music_e2e.py PATH_TO_ZOLAPP"""

import os
import select
import shutil
import signal
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from forms_e2e import MENU_TIMEOUT, MUZ_ANSWERS, STORY_END, expected_file  # noqa: E402
from tmux_driver import WHITE, TerminalSession  # noqa: E402

ZOLAPP = None
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FRAME_BYTES = 4  # 16-bit stereo
RATE_HZ = 10000


def children(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as f:
            found += [int(child) for child in f.read().split()]
    return found


def state(pid):
    """The process's state letter, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        return None


class EndWatch:
    """Notes, on time.time()'s clock, the moment a process that is not ours ends: a thread
    waits on its pidfd, which the kernel makes readable as the process dies, whoever
    reaps it and whenever."""

    def __init__(self, pid):
        self._fd = os.pidfd_open(pid)
        self._ended_at = None
        self._thread = threading.Thread(target=self._watch, daemon=True)
        self._thread.start()

    def _watch(self):
        select.select([self._fd], [], [])
        self._ended_at = time.time()
        os.close(self._fd)

    def ended_at(self, timeout):
        self._thread.join(timeout)
        if self._ended_at is None:
            raise AssertionError("the process did not end")
        return self._ended_at


class MusicTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        self.out_dir = tempfile.TemporaryDirectory()
        shutil.copy(os.path.join(SOURCE, "sample-release", "ZOLTUNE.MOD"), self.work_dir.name)
        self.audio = os.path.join(self.out_dir.name, "audio.raw")
        # The disk driver plays in real time, as a sound card would.
        self.session = TerminalSession([ZOLAPP], cwd=self.work_dir.name, timeout=20,
                                       env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.audio,
                                            "XDG_STATE_HOME": self.out_dir.name})

    def tearDown(self):
        self.session.close()
        self.work_dir.cleanup()
        self.out_dir.cleanup()

    def frames(self):
        with open(self.audio, "rb") as f:
            return f.read()

    def wait_for_menu(self):
        return self.session.wait_for(lambda scr: scr.text(68, 18, 9) == "MuSIC app" and scr.cell(68, 18).fg == WHITE,
                                     "the menu", timeout=MENU_TIMEOUT)

    def test_a_renderer_crash_in_the_middle_of_a_form_costs_only_the_music(self):
        s = self.session
        s.wait_for_text(STORY_END, timeout=MENU_TIMEOUT)
        s.send_keys("Enter")
        self.wait_for_menu()
        s.send_keys("Enter")
        s.wait_for_text("Zol Muz", column=62, row=3)
        for keys, _ in MUZ_ANSWERS[:12]:
            for kind, value in keys:
                s.send_text(value) if kind == "text" else s.send_keys(value)
        s.wait_for(lambda scr: scr.find("dark ambient") is not None, "the first answers typed")
        self.assertGreater(max(self.frames()), 0, "the music played")

        hosts = children(s.program_pid())
        self.assertEqual(len(hosts), 1, "one render host")
        renderers = children(hosts[0])
        self.assertEqual(len(renderers), 1, "one renderer")
        os.kill(renderers[0], signal.SIGSEGV)
        s.wait_until(lambda: state(renderers[0]) in (None, "Z"), "the renderer to die")
        crashed_at = len(self.frames()) // FRAME_BYTES

        for keys, _ in MUZ_ANSWERS[12:]:
            for kind, value in keys:
                s.send_text(value) if kind == "text" else s.send_keys(value)
        self.wait_for_menu()
        with open(os.path.join(self.work_dir.name, "XY-MUZ.APP"), "rb") as f:
            self.assertEqual(f.read(), expected_file(MUZ_ANSWERS))
        # What had been rendered before the crash (under two seconds) has played out;
        # the output goes on, silent, for as long as the program runs.
        s.wait_until(lambda: len(self.frames()) // FRAME_BYTES > crashed_at + 3 * RATE_HZ, "three more seconds of output",
                     timeout=30)
        self.assertEqual(max(self.frames()[(crashed_at + 2 * RATE_HZ) * FRAME_BYTES:]), 0, "silence after the crash")

        s.send_keys("Escape")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.terminal_problems(), [], s.stty())
        s.wait_until(lambda: state(hosts[0]) in (None, "Z"), "the render host to end with the program")


class StoppedHostTest(unittest.TestCase):
    """The render host stopped from outside: however the program is left, it gives the
    host up within a second of the moment it is told to end (for Escape, of its exit
    banner's having faded in) and ends, the terminal restored and the host gone."""

    BANNER = "Zol '95 APPLiCATiON"
    LIGHT_GREEN = (85, 255, 85)

    def leave(self, session, way):
        """Tells the program to end that way; returns when it was told, on time.time()'s
        clock."""
        if way == "Escape":
            session.send_keys("Enter")  # from the story to the menu
            session.wait_for(lambda scr: scr.text(68, 18, 9) == "MuSIC app" and scr.cell(68, 18).fg == WHITE,
                             "the menu", timeout=MENU_TIMEOUT)
            session.send_keys("Escape")
            session.wait_for(lambda scr: scr.find(self.BANNER) is not None
                             and scr.cell(*scr.find(self.BANNER)).fg == self.LIGHT_GREEN, "the banner faded in")
            return session.output_at()
        if way == "C-c":
            session.send_keys("C-c")
        else:
            session.signal(way)
        return time.time()

    def test_every_way_out_ends_at_once(self):
        for way, status in (("Escape", 0), ("C-c", 255), (signal.SIGTERM, 128 + signal.SIGTERM),
                            (signal.SIGHUP, 128 + signal.SIGHUP)):
            with self.subTest(way=way), tempfile.TemporaryDirectory() as work_dir:
                shutil.copy(os.path.join(SOURCE, "sample-release", "ZOLTUNE.MOD"), work_dir)
                with TerminalSession([ZOLAPP], cwd=work_dir, timeout=20,
                                     env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null",
                                          "XDG_STATE_HOME": work_dir}) as s:
                    s.wait_for_text(STORY_END, timeout=MENU_TIMEOUT)
                    hosts = children(s.program_pid())
                    self.assertEqual(len(hosts), 1, "one render host")
                    host_end = EndWatch(hosts[0])
                    os.kill(hosts[0], signal.SIGSTOP)
                    s.wait_until(lambda: state(hosts[0]) == "T", "the host to stop")
                    try:
                        told = self.leave(s, way)
                        self.assertEqual(s.wait_exit(timeout=5), status)
                        # The program gives the stopped host up (kills it, or dies and
                        # takes it along) within a second; the going that follows is
                        # the program's own work, the same with any host (under the
                        # sanitizers, the leak check), which a loaded machine slows.
                        self.assertLess(host_end.ended_at(timeout=5) - told, 1.0, "the host given up within a second")
                        self.assertLess(s.ended_at() - told, 3.0, "the program ended soon after")
                        self.assertEqual(s.terminal_problems(), [], s.stty())
                        s.wait_until(lambda: state(hosts[0]) in (None, "Z"), "the host to end with the program")
                    finally:
                        if state(hosts[0]) not in (None, "Z"):
                            os.kill(hosts[0], signal.SIGKILL)


if __name__ == "__main__":
    ZOLAPP = sys.argv.pop(1)
    unittest.main()
