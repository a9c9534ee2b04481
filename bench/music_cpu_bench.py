#!/usr/bin/env python3
"""The music's processor time in real time, beside xmp playing the same module to the
same output, in one run.

zolapp waits at its menu while ZOLTUNE.MOD plays; at the same time the xmp command
plays the same module, looping, at the same rate (10000 Hz, 16-bit stereo). Both play
into one null sink of a PulseAudio server started here for the run (a sound server
taking samples at the pace of a sound card), through SDL's pulseaudio driver and xmp's.
Each figure is the processor time of a whole process tree (zolapp with its render host
and renderer; xmp), every thread counted to the nanosecond (/proc/PID/task/*/schedstat),
over WINDOWS windows of SECONDS seconds each (default 5 x 12), as milliseconds per
minute of music: the median of the windows, with the lowest and highest.

Usage: music_cpu_bench.py ZOLAPP [WINDOWS [SECONDS]]"""

import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from startup_bench import Pty, environment

SOURCE = pathlib.Path(__file__).resolve().parent.parent
TUNE = SOURCE / "sample-release" / "ZOLTUNE.MOD"
STORY_END = b"hand-made."
MENU = b"MuSIC"
RATE_HZ = 10000


def tree(pid):
    """pid and every process below it."""
    found, parents = [pid], {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parents.setdefault(int(f.read().rsplit(")", 1)[1].split()[1]), []).append(int(entry))
            except OSError:
                pass
    for process in found:
        found.extend(parents.get(process, []))
    return found


def cpu_ns(pid):
    """Processor time of the tree's live threads so far, in nanoseconds."""
    total = 0
    for process in tree(pid):
        try:
            for task in os.listdir(f"/proc/{process}/task"):
                with open(f"/proc/{process}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
        except OSError:
            pass  # a thread or process that ended meanwhile
    return total


class SoundServer:
    """A PulseAudio server of its own, with a null sink, in a private runtime directory."""

    def __init__(self):
        self.runtime = tempfile.TemporaryDirectory()
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name, HOME=self.runtime.name)
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--log-target=stderr", "--log-level=error", "-L", "module-null-sink sink_name=bench",
             "-L", "module-native-protocol-unix"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = pathlib.Path(self.runtime.name) / "pulse" / "native"
        deadline = time.monotonic() + 10
        while not socket.exists():
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("the PulseAudio server did not start")
            time.sleep(0.05)

    def env(self):
        return dict(environment(), XDG_RUNTIME_DIR=self.runtime.name, HOME=self.runtime.name,
                    SDL_AUDIODRIVER="pulseaudio")

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.runtime.cleanup()


def per_minute_ms(ns, seconds):
    return ns / 1e6 * 60 / seconds


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    zolapp = str(pathlib.Path(sys.argv[1]).resolve())
    windows = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 12
    if not shutil.which("pulseaudio") or not shutil.which("xmp"):
        sys.exit("needs the Debian packages pulseaudio and xmp")
    server = SoundServer()
    try:
        with tempfile.TemporaryDirectory() as work:
            shutil.copy(TUNE, work)
            env = server.env()
            program = Pty([zolapp], work, env)
            peer = subprocess.Popen(["xmp", "--norc", "--quiet", "--loop", "-d", "pulseaudio", "-f", str(RATE_HZ),
                                     TUNE.name], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                program.wait_for(STORY_END)
                program.send(b"\r")
                program.wait_for(MENU, len(program.output))
                time.sleep(2)  # both past their starts (the logo's slide, xmp's load)
                ours, theirs = [], []
                for _ in range(windows):
                    before = (cpu_ns(program.process.pid), cpu_ns(peer.pid), time.monotonic())
                    time.sleep(seconds)  # the music plays in real time: this is what is measured
                    elapsed = time.monotonic() - before[2]
                    ours.append(per_minute_ms(cpu_ns(program.process.pid) - before[0], elapsed))
                    theirs.append(per_minute_ms(cpu_ns(peer.pid) - before[1], elapsed))
            finally:
                peer.send_signal(signal.SIGTERM)
                peer.wait(timeout=10)
                program.close()
    finally:
        server.stop()
    print(f"music in real time, processor time per minute of music ({windows} windows of {seconds:g} s; "
          f"PulseAudio null sink, {RATE_HZ} Hz stereo)")
    for name, figures in (("zolapp at its menu (program, host, renderer)", ours), ("xmp, same module (peer)", theirs)):
        print(f"  {name:46} median {statistics.median(figures):7.1f} ms   "
              f"(lowest {min(figures):.1f}, highest {max(figures):.1f})")
    print(f"  ratio zolapp / xmp: {statistics.median(ours) / statistics.median(theirs):.2f}")


if __name__ == "__main__":
    main()
