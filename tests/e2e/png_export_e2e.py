"""vistrel --png as a user runs it, without a terminal: the picture written; refused
with one line and status 2, nothing written, when it would replace the art (the same
name, a link, a hard link); refused with one line of less than 80 columns and status 1,
giving the size, over the pixel limit; and ended by a signal that ends a program
(SIGTERM, SIGHUP, SIGINT, the real-time ones, ...) or by SIGQUIT in the middle of a
picture or of a page (--html) with status 128 + N and no file left behind; a write that
fails is one line, status 1, and leaves nothing.
Usage: png_export_e2e.py PATH_TO_VISTREL"""

import os
import random
import resource
import signal
import subprocess
import sys
import tempfile
import time
import unittest

VISTREL = None


def sauce(text_bytes, width):
    return (b"\x1aSAUCE00" + b" " * 75 + b"19950814" + text_bytes.to_bytes(4, "little") + b"\x01\x01" +
            width.to_bytes(2, "little") + bytes(30))


def art(rows, width=80):
    text = b"x\r\n" * rows
    return text + sauce(len(text), width)


def no_core_dump():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class PngExportTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        self.dir = self.work_dir.name

    def tearDown(self):
        self.work_dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def run_vistrel(self, *arguments):
        return subprocess.run([VISTREL, *arguments], cwd=self.dir, capture_output=True, timeout=60,
                              stdin=subprocess.DEVNULL, preexec_fn=no_core_dump)

    def snapshot(self):
        found = {}
        for name in sorted(os.listdir(self.dir)):
            with open(self.path(name), "rb") as f:
                found[name] = f.read()
        return found

    def test_writes_the_picture(self):
        self.write("a.ans", art(3))
        made = self.run_vistrel("--png", "a.ans", "out.png")
        self.assertEqual((made.returncode, made.stderr), (0, b""))
        with open(self.path("out.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertEqual(sorted(os.listdir(self.dir)), ["a.ans", "out.png"])

    def test_a_write_that_fails_says_so_in_one_line_and_leaves_nothing(self):
        # Letters that compress badly, so the picture is written out while it is drawn.
        chosen = random.Random(1)
        letters = bytes(chosen.randrange(33, 127) for _ in range(200 * 79))
        self.write("a.ans", b"\r\n".join(letters[row * 79:(row + 1) * 79] for row in range(200)))
        before = self.snapshot()

        def small_files():  # a file size limit: the picture's writes fail part way
            no_core_dump()
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY))
        failed = subprocess.run([VISTREL, "--png", "a.ans", "out.png"], cwd=self.dir, capture_output=True,
                                timeout=60, stdin=subprocess.DEVNULL, preexec_fn=small_files)
        self.assertEqual(failed.returncode, 1)
        self.assertEqual(failed.stderr, b"vistrel: cannot write out.png: File too large\n")
        self.assertEqual(self.snapshot(), before)

    def test_refuses_to_replace_the_art(self):
        self.write("a.ans", art(3))
        os.symlink("a.ans", self.path("link.ans"))
        os.link(self.path("a.ans"), self.path("hard.ans"))
        before = self.snapshot()
        for arguments in (["a.ans", "a.ans"], ["a.ans", "link.ans"], ["a.ans", "hard.ans"], ["hard.ans", "a.ans"]):
            with self.subTest(arguments=arguments):
                refused = self.run_vistrel("--png", *arguments)
                self.assertEqual(refused.returncode, 2)
                self.assertEqual(refused.stderr.count(b"\n"), 1, refused.stderr)
                self.assertIn(b"will not write the picture over", refused.stderr)
                self.assertEqual(self.snapshot(), before)

    def test_refuses_a_picture_over_the_limit_and_says_its_size(self):
        # 1000 columns of 9 pixels by 1,400 rows of 16: 9000 x 22400, over 200 million.
        self.write("wide.ans", art(1400, width=1000))
        before = self.snapshot()
        refused = self.run_vistrel("--png", "wide.ans")
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stderr, b"vistrel: the picture is 9000 x 22400 pixels, over --max-pixels=200000000\n")
        self.assertLess(len(refused.stderr), 80, "the line fits an 80-column terminal")
        self.assertEqual(self.snapshot(), before)
        allowed = self.run_vistrel("--png", "--narrow", "wide.ans")  # 8000 x 22400 fits
        self.assertEqual((allowed.returncode, allowed.stderr), (0, b""))

    def test_a_signal_in_the_middle_leaves_no_file(self):
        # 9000 x 160000 pixels, and a page of 10 million coloured cells: seconds to
        # write, so the signal comes in the middle.
        self.write("tall.ans", art(10000, width=1000))
        coloured = b"\x1b[41m\x1b[K\r\n" * 10000
        self.write("red.ans", coloured + sauce(len(coloured), 1000))
        before = self.snapshot()
        signals = ((signal.SIGTERM, 128 + 15), (signal.SIGHUP, 128 + 1), (signal.SIGINT, 128 + 2),
                   (signal.SIGUSR1, 128 + signal.SIGUSR1), (signal.SIGRTMIN, 128 + signal.SIGRTMIN),
                   (signal.SIGRTMAX, 128 + signal.SIGRTMAX), (signal.SIGQUIT, -signal.SIGQUIT))
        outputs = (["--png", "--max-pixels=2000000000", "tall.ans", "tall.png"], ["--html", "red.ans", "red.html"])
        for arguments in outputs:
            for number, status in signals:
                with self.subTest(output=arguments[0], signal=number.name):
                    process = subprocess.Popen([VISTREL, *arguments], cwd=self.dir, stdin=subprocess.DEVNULL,
                                               stderr=subprocess.PIPE, preexec_fn=no_core_dump)
                    deadline = time.monotonic() + 60
                    # (this process's own temporary file: one another left would not do)
                    own = ".%d-" % process.pid
                    while not [n for n in os.listdir(self.dir) if own in n and n.endswith(".tmp")]:
                        self.assertIsNone(process.poll(), "ended before the file was begun")
                        self.assertLess(time.monotonic(), deadline, "no file begun")
                        time.sleep(0.01)
                    process.send_signal(number)
                    # SIGQUIT takes the crash signals' course once the file is gone: the
                    # process ends by the signal, which a shell reports as 128 + 3.
                    self.assertEqual(process.wait(timeout=10), status)
                    self.assertEqual(process.stderr.read(), b"")
                    process.stderr.close()
                    self.assertEqual(self.snapshot(), before)


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
