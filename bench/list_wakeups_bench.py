#!/usr/bin/env python3
"""How often vistrel's release list wakes up, idle and with keys coming, on a
pseudo-terminal: the program's voluntary context switches (every thread; each is a
wait that ended) per second, beside the ticker's own steps per second (one character
of its comet every 15 ms) and the keys sent. A program that sleeps until the next
ticker step or key wakes at most steps + keys times a second.

    idle       SECONDS (default 10) on the list with no key
    keys       SECONDS with Down and Up sent KEYS_PER_S (default 20) times a second

The sample release is copied to a temporary directory and the sound question answered
no, so no audio device is involved.

Usage: list_wakeups_bench.py VISTREL [SECONDS [KEYS_PER_S]]"""

import os
import pathlib
import select
import shutil
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from startup_bench import FIRST_QUESTION, Pty  # noqa: E402

SOURCE = HERE.parent
TICKER_STEPS_PER_S = 1000 / 15
LIST_SHOWN = b"ZOLLOGO.ANS"
TICKER_ROW = b"\x1b[23;"  # every change the ticker presents moves the cursor to its row
KEYS = (b"\x1b[B", b"\x1b[A")


def wake_ups(pid):
    total = 0
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        for line in (task / "status").read_text().splitlines():
            if line.startswith("voluntary_ctxt_switches:"):
                total += int(line.split()[1])
    return total


def measure(run, seconds, keys_per_s):
    """Wake-ups, ticker updates and keys sent over the period, the output drained."""
    before = wake_ups(run.process.pid)
    start_output = len(run.output)
    started = time.perf_counter()
    next_key = started
    sent = 0
    while (now := time.perf_counter()) < started + seconds:
        if keys_per_s and now >= next_key:
            run.send(KEYS[sent % 2])
            sent += 1
            next_key += 1 / keys_per_s
        wait = (min(next_key, started + seconds) if keys_per_s else started + seconds) - now
        if select.select([run.master], [], [], max(wait, 0))[0]:
            run.output += os.read(run.master, 65536)
    elapsed = time.perf_counter() - started
    woken = wake_ups(run.process.pid) - before
    updates = run.output.count(TICKER_ROW, start_output)
    return woken / elapsed, updates / elapsed, sent / elapsed


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    vistrel = str(pathlib.Path(sys.argv[1]).resolve())
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    keys_per_s = float(sys.argv[3]) if len(sys.argv) > 3 else 20
    with tempfile.TemporaryDirectory() as release:
        for source in (SOURCE / "sample-release").iterdir():
            shutil.copy(source, release)
        run = Pty([vistrel], release)
        try:
            run.wait_for(FIRST_QUESTION)
            run.send(b"N")
            # The intro drops keys typed before it waits for one: a space until the list.
            deadline = time.perf_counter() + 30
            while run.output.find(LIST_SHOWN) < 0 and time.perf_counter() < deadline:
                run.send(b" ")
                if select.select([run.master], [], [], 0.5)[0]:
                    run.output += os.read(run.master, 65536)
            run.wait_for(LIST_SHOWN)
            measure(run, 1, 0)  # past the list's fade-in
            rows = [("idle", *measure(run, seconds, 0)), ("keys", *measure(run, seconds, keys_per_s))]
        finally:
            run.close()
    print(f"vistrel's list, {seconds:g} s each; the ticker steps {TICKER_STEPS_PER_S:.1f} times a second")
    print(f"  {'':6} {'wake-ups/s':>10} {'ticker updates/s':>17} {'keys/s':>7} {'allowed/s':>10}")
    for what, woken, updates, keys in rows:
        allowed = TICKER_STEPS_PER_S + keys
        verdict = "" if woken <= allowed else "  over"
        print(f"  {what:6} {woken:10.1f} {updates:17.1f} {keys:7.1f} {allowed:10.1f}{verdict}")


if __name__ == "__main__":
    main()
