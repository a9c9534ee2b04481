"""SDL2 is opened when a program first sounds or opens a window, never before: neither
program links it, and the art view (opened and left with q in a real terminal, tmux)
and --png run and end without loading it; the release viewer with sound loads it.
Usage: sdl_loading_e2e.py PATH_TO_ZOLAPP PATH_TO_VISTREL"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import SAMPLE_RELEASE, TerminalSession  # noqa: E402

ZOLAPP = VISTREL = None
ART = "NIGHTJAR.ANS"


class SdlLoadingTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        for name in (ART, "VISTREL.DAT"):
            shutil.copy(os.path.join(SAMPLE_RELEASE, name), self.work.name)
        # The dynamic loader's own record of every library it opens.
        self.loader_log = os.path.join(self.work.name, "loaded")

    def tearDown(self):
        self.work.cleanup()

    def opened_sdl(self):
        logs = [name for name in os.listdir(self.work.name) if name.startswith("loaded")]
        self.assertTrue(logs, "the loader wrote its record")
        text = "".join(open(os.path.join(self.work.name, name)).read() for name in logs)
        return "libSDL2" in text

    def run_in_terminal(self, command, steps):
        env = {"LD_DEBUG": "files", "LD_DEBUG_OUTPUT": self.loader_log, "SDL_AUDIODRIVER": "dummy"}
        with TerminalSession(command, cwd=self.work.name, env=env, timeout=20) as s:
            steps(s)
            self.assertEqual(s.wait_exit(), 0)

    def test_neither_program_links_it(self):
        for program in (ZOLAPP, VISTREL):
            needed = subprocess.run(["readelf", "-d", program], check=True, capture_output=True, text=True).stdout
            self.assertNotIn("libSDL2", needed, program)

    def test_the_art_view_and_png_never_load_it(self):
        def art_view(s):
            s.wait_for_text(ART)
            s.send_text("q")
        self.run_in_terminal([VISTREL, ART], art_view)
        subprocess.run([VISTREL, "--png", ART, "out.png"], cwd=self.work.name, check=True,
                       env=dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=self.loader_log))
        self.assertFalse(self.opened_sdl())

    def test_the_release_viewer_with_sound_loads_it(self):
        def with_sound(s):
            s.wait_for_text("Y/N")
            s.send_text("y")
            s.wait_for_text("card? Y/N")
            s.send_text("y")
            s.wait_for_text("night is young")
            s.send_text(" ")
            s.wait_for_text(ART)
            s.send_keys("Escape")
        self.run_in_terminal([VISTREL], with_sound)
        self.assertTrue(self.opened_sdl())


if __name__ == "__main__":
    ZOLAPP, VISTREL = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
