#!/usr/bin/env python3
"""Start-up to the first page, on a pseudo-terminal, beside the xmp player's start.

    zolapp: exec -> the title card on the terminal, in a directory with the sample
            release's ZOLTUNE.MOD and in an empty one
    vistrel: the last sound answer -> the intro's first line, with sound (Sound Blaster
            answered yes) and without
    vistrel FILE: exec -> the art view's first page (the sample release's NIGHTJAR.ANS)
    vistrel --png: exec -> exit, the same file drawn as a picture
    xmp: exec -> exit of `xmp` loading the same module and rendering a second of it to
            a file, the start-up cost of libxmp's own player

Each figure is the median of RUNS runs (default 15), in milliseconds. The audio driver
is SDL's disk driver writing to /dev/null in real time, so that a device opens as on a
machine with sound; AUDIO=default leaves SDL to find the machine's own.
The programs' prescribed waits come after the moments measured: zolapp's title card is
on the terminal before its first wait; vistrel's figure includes the 500 ms wait after
the music starts, which comes before the intro.

Usage: startup_bench.py ZOLAPP VISTREL [RUNS]"""

import fcntl
import os
import pathlib
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

SOURCE = pathlib.Path(__file__).resolve().parent.parent
TUNE = SOURCE / "sample-release" / "ZOLTUNE.MOD"
TITLE_CARD = b"Zol Application"
INTRO = b"v i s t r e l"
ART_STATUS = b"NIGHTJAR.ANS"  # on the art view's status line, drawn with its first page
FIRST_QUESTION = b"use sound? Y/N: "
SECOND_QUESTION = b"card? Y/N: "
DEADLINE_S = 20
CURSOR_QUERY = b"\x1b[6n"
CURSOR_REPORT = b"\x1b[1;1R"  # what a terminal answers with its cursor at the top left


def environment():
    env = dict(os.environ, TERM="xterm-256color")
    if os.environ.get("AUDIO") != "default":
        env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    return env


class Pty:
    """A program on a pseudo-terminal of 80 x 25, its controlling terminal; output is
    collected as it comes, and cursor position queries are answered at once, as a
    terminal would."""

    def __init__(self, argv, cwd, env=None):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.master = master
        self.output = b""
        self.answered = 0
        self.started = time.perf_counter()
        # The terminal is the session's controlling terminal, as a shell's is (/dev/tty).
        self.process = subprocess.Popen(argv, cwd=cwd, env=env or environment(), stdin=slave, stdout=slave,
                                        stderr=slave, start_new_session=True, close_fds=True,
                                        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)

    def wait_for(self, text, after=0):
        """The time at which text had appeared in the output (from byte `after` on)."""
        deadline = time.perf_counter() + DEADLINE_S
        while self.output.find(text, after) < 0:
            left = deadline - time.perf_counter()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                raise RuntimeError(f"{text!r} never appeared")
            try:
                self.output += os.read(self.master, 65536)
            except OSError as error:
                raise RuntimeError(f"the program ended before {text!r}") from error
            while self.output.count(CURSOR_QUERY) > self.answered:
                os.write(self.master, CURSOR_REPORT)
                self.answered += 1
        return time.perf_counter()

    def send(self, text):
        os.write(self.master, text)
        return time.perf_counter()

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            while select.select([self.master], [], [], 2)[0] and os.read(self.master, 65536):
                pass
        except OSError:
            pass
        self.process.wait(timeout=10)
        os.close(self.master)


def zolapp_to_title_card(zolapp, directory):
    run = Pty([zolapp], directory)
    try:
        return run.wait_for(TITLE_CARD) - run.started
    finally:
        run.close()


def vistrel_answer_to_intro(vistrel, directory, sound):
    run = Pty([vistrel], directory)
    try:
        run.wait_for(FIRST_QUESTION)
        if sound:
            answered = run.send(b"Y")
            run.wait_for(SECOND_QUESTION)
            answered = run.send(b"Y")
        else:
            answered = run.send(b"N")
        return run.wait_for(INTRO, len(run.output)) - answered
    finally:
        run.close()


def art_view_first_page(vistrel, directory):
    run = Pty([vistrel, "NIGHTJAR.ANS"], directory)
    try:
        return run.wait_for(ART_STATUS) - run.started
    finally:
        run.close()


def png_export(vistrel, directory):
    started = time.perf_counter()
    subprocess.run([vistrel, "--png", "NIGHTJAR.ANS", "out.png"], cwd=directory, check=True, env=environment(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.remove(os.path.join(directory, "out.png"))
    return time.perf_counter() - started


def xmp_start(directory):
    started = time.perf_counter()
    subprocess.run(["xmp", "--norc", "--quiet", "-d", "file", "-o", "/dev/null", "-t", "1", str(TUNE)],
                   cwd=directory, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - started


def median_ms(measure, runs):
    return statistics.median(measure() for _ in range(runs)) * 1000


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    zolapp, vistrel = (str(pathlib.Path(p).resolve()) for p in sys.argv[1:3])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as release:
        shutil.copy(TUNE, release)
        shutil.copy(SOURCE / "sample-release" / "VISTREL.DAT", release)
        shutil.copy(SOURCE / "sample-release" / "NIGHTJAR.ANS", release)
        rows = [
            ("zolapp exec -> title card, with a module", median_ms(lambda: zolapp_to_title_card(zolapp, release), runs)),
            ("zolapp exec -> title card, no module", median_ms(lambda: zolapp_to_title_card(zolapp, empty), runs)),
            ("vistrel answer -> intro, with sound", median_ms(lambda: vistrel_answer_to_intro(vistrel, release, True), runs)),
            ("vistrel answer -> intro, no sound", median_ms(lambda: vistrel_answer_to_intro(vistrel, release, False), runs)),
            ("vistrel FILE exec -> first page", median_ms(lambda: art_view_first_page(vistrel, release), runs)),
            ("vistrel --png FILE exec -> exit", median_ms(lambda: png_export(vistrel, release), runs)),
        ]
        peer = None
        if shutil.which("xmp"):
            peer = median_ms(lambda: xmp_start(release), runs)
    audio = "machine's own" if os.environ.get("AUDIO") == "default" else "SDL disk driver"
    print(f"start-up, median of {runs} runs, audio: {audio}")
    for what, ms in rows:
        print(f"  {what:44} {ms:8.1f} ms")
    if peer is None:
        print("  xmp (peer): not installed (Debian package xmp)")
    else:
        print(f"  {'xmp exec -> exit, same module, 1 s rendered':44} {peer:8.1f} ms   (peer)")


if __name__ == "__main__":
    main()
