"""Drives a full-screen terminal program in a detached tmux session, for end-to-end tests.

Each TerminalSession has its own tmux server (its own socket), so sessions never meet
each other or a user's tmux. The program runs in a pane of the given size inside a small
wrapper that records its exit status and, once it has ended, what `stty -a` says of the
terminal, then prints after_exit_text (if any) on a line of its own; the pane stays open afterwards so the screen the program left can be read.

    from tmux_driver import TerminalSession, WHITE

    with TerminalSession(["/path/to/zolapp"], cwd=work_dir) as s:   # 80 x 25 by default
        # The program sees COLORTERM=truecolor (24-bit colours) unless colorterm says
        # otherwise (None: unset), tmux's TERM unless term names another, and
        # LC_ALL=C.UTF-8 unless env names LC_ALL.
        s.wait_for_text("MuSIC app", column=68, row=18)   # or anywhere: s.wait_for_text("x")
        s.send_keys("Down")            # tmux key names: Up Down Left Right Enter Escape
                                       # BSpace Tab Home End PPage NPage F1.. C-c ...
        s.send_text("Typed é")         # literal characters, sent as UTF-8
        s.paste(b"j" * 1000000)        # a paste, at the speed the program reads it
        screen = s.capture()           # a Screen (below), colours included
        s.wait_for(lambda scr: scr.cell(68, 19).fg == WHITE)
        s.resize(70, 20)               # the pane and the program see a new size
        s.write_to_terminal("\r\nBroadcast\r\n")   # straight to the pane's tty, as wall would
        s.signal(signal.SIGTERM)       # to the program itself, not the wrapper
        status = s.wait_exit()         # the program's exit status
        s.ended_at()                   # when it ended, on time.time()'s clock
        assert s.terminal_problems() == []   # cooked mode with echo again
        column, row, visible = s.cursor()
        raw = s.output()               # every byte the program wrote to the terminal
        s.output_at()                  # when its last output read so far came

Screen (from capture()):
    screen.cell(column, row) -> Cell(char, fg, bg, blink, bold, reverse)   1-based
        fg and bg are (r, g, b) for 24-bit colours, ("index", n) for palette colours,
        None for the terminal's default colour.
    screen.text(column, row, length) -> the characters of those cells
    screen.row(row) -> the row's 80 (width) characters
    screen.find(text) -> (column, row) of its first place on screen, or None
    str(screen) -> the rows as lines, for failure messages

Waiting: wait_for / wait_for_text wake up whenever the pane has output (tmux pipes it
to the driver) and re-check the screen; they fail with the screen in the message when
the timeout passes. Nothing waits a fixed time.
"""

import dataclasses
import os
import select
import shlex
import shutil
import subprocess
import tempfile
import time

SAMPLE_RELEASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sample-release")

WHITE = (255, 255, 255)
LIGHT_GREY = (170, 170, 170)
DARK_GREY = (85, 85, 85)
BLACK = (0, 0, 0)

_WRAPPER = r"""#!/bin/sh
# $1: status directory, $2: tmux socket name, then the program and its arguments.
dir=$1; socket=$2; shift 2
tmux -L "$socket" wait-for go
sh -c 'echo $$ > "$0/pid.new" && mv "$0/pid.new" "$0/pid" && exec "$@"' "$dir" "$@"
status=$?
echo "$status" > "$dir/status"
stty -a > "$dir/stty" 2>&1
[ -n "$ZOL_E2E_AFTER_EXIT" ] && printf '\r\n%s' "$ZOL_E2E_AFTER_EXIT"
tmux -L "$socket" wait-for -S exited
exec sleep 2147483647
"""


@dataclasses.dataclass
class Cell:
    char: str = " "
    fg: object = None
    bg: object = None
    blink: bool = False
    bold: bool = False
    reverse: bool = False


class Screen:
    def __init__(self, rows, width):
        self.rows = rows
        self.width = width

    def cell(self, column, row):
        line = self.rows[row - 1] if 0 < row <= len(self.rows) else []
        return line[column - 1] if 0 < column <= len(line) else Cell()

    def row(self, row):
        return "".join(self.cell(column, row).char for column in range(1, self.width + 1))

    def text(self, column, row, length):
        return self.row(row)[column - 1:column - 1 + length]

    def find(self, text):
        for number in range(1, len(self.rows) + 1):
            at = self.row(number).find(text)
            if at >= 0:
                return at + 1, number
        return None

    def __str__(self):
        return "\n".join(self.row(number).rstrip() for number in range(1, len(self.rows) + 1))


def _colour(params, i, base):
    """Reads an extended colour at params[i] (38 or 48); returns (colour, next index)."""
    if i + 1 < len(params) and params[i + 1] == 2 and i + 4 < len(params):
        return tuple(params[i + 2:i + 5]), i + 5
    if i + 1 < len(params) and params[i + 1] == 5 and i + 2 < len(params):
        return ("index", params[i + 2]), i + 3
    return None, i + 1


def _apply_sgr(pen, params):
    if not params:
        params = [0]
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
            pen = Cell()
        elif p == 1:
            pen.bold = True
        elif p == 22:
            pen.bold = False
        elif p == 5:
            pen.blink = True
        elif p == 25:
            pen.blink = False
        elif p == 7:
            pen.reverse = True
        elif p == 27:
            pen.reverse = False
        elif 30 <= p <= 37:
            pen.fg = ("index", p - 30)
        elif 90 <= p <= 97:
            pen.fg = ("index", p - 90 + 8)
        elif 40 <= p <= 47:
            pen.bg = ("index", p - 40)
        elif 100 <= p <= 107:
            pen.bg = ("index", p - 100 + 8)
        elif p == 39:
            pen.fg = None
        elif p == 49:
            pen.bg = None
        elif p in (38, 48):
            colour, i = _colour(params, i, p)
            if p == 38:
                pen.fg = colour
            else:
                pen.bg = colour
            continue
        i += 1
    return pen


def parse_capture(text, width):
    """Turns `capture-pane -p -e` output into rows of Cells."""
    rows = []
    # tmux emits only changes of colour, carried over from one line to the next
    pen = Cell()
    for line in text.split("\n"):
        cells = []
        i = 0
        while i < len(line):
            ch = line[i]
            if ch == "\x1b" and i + 1 < len(line) and line[i + 1] == "[":
                end = i + 2
                while end < len(line) and not ("@" <= line[end] <= "~"):
                    end += 1
                if end < len(line) and line[end] == "m":
                    params = [int(p) if p.isdigit() else 0 for p in line[i + 2:end].replace(":", ";").split(";") if p != ""]
                    pen = _apply_sgr(dataclasses.replace(pen), params)
                i = end + 1
                continue
            if ch == "\x1b":  # charset selection and the like
                i += 2
                continue
            cells.append(dataclasses.replace(pen, char=ch))
            i += 1
        rows.append(cells[:width])
    return rows


class TerminalSession:
    def __init__(self, command, cwd=None, width=80, height=25, env=None, after_exit_text="",
                 timeout=10.0, term=None, colorterm="truecolor"):
        if shutil.which("tmux") is None:
            raise RuntimeError("tmux is not installed")
        self.width = width
        self.height = height
        self.timeout = timeout
        self._dir = tempfile.mkdtemp(prefix="zol-e2e-")
        self._socket = "zol-e2e-%d-%s" % (os.getpid(), os.path.basename(self._dir))
        wrapper = os.path.join(self._dir, "wrapper.sh")
        with open(wrapper, "w") as f:
            f.write(_WRAPPER)
        os.chmod(wrapper, 0o755)
        fifo = os.path.join(self._dir, "output")
        os.mkfifo(fifo)
        # Our own writer end keeps the FIFO from reading as ended while tmux has none.
        self._output = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        self._raw = bytearray()
        self._output_at = None
        self._keep_open = os.open(fifo, os.O_WRONLY)

        environment = ["-e", "ZOL_E2E_AFTER_EXIT=" + after_exit_text]
        for name, value in (env or {}).items():
            environment += ["-e", "%s=%s" % (name, value)]
        # tmux sets TERM itself and passes COLORTERM on from wherever the tests run:
        # env sets both for the program alone (and execs it, keeping its pid).
        program_environment = ["env"]
        program_environment += ["-u", "COLORTERM"] if colorterm is None else ["COLORTERM=" + colorterm]
        # tmux shows the pane as UTF-8: so does the program's locale, unless env names one.
        if "LC_ALL" not in (env or {}):
            program_environment.append("LC_ALL=C.UTF-8")
        if term is not None:
            program_environment.append("TERM=" + term)
        shell_command = " ".join(shlex.quote(part) for part in
                                 [wrapper, self._dir, self._socket] + program_environment + list(command))
        self._tmux("new-session", "-d", "-s", "main", "-x", str(width), "-y", str(height),
                   "-c", cwd or os.getcwd(), *environment, shell_command)
        self._tmux("set-option", "-t", "main", "window-size", "manual")
        self._tmux("pipe-pane", "-t", "main", "cat > " + shlex.quote(fifo))
        self._tmux("wait-for", "-S", "go")

    # -- running ----------------------------------------------------------------

    def _tmux(self, *args, timeout=None):
        # Run from inside tmux too: our server is never the one $TMUX names.
        environment = {name: value for name, value in os.environ.items() if name != "TMUX"}
        result = subprocess.run(["tmux", "-u", "-L", self._socket, "-f", "/dev/null", *args], env=environment,
                                capture_output=True, text=True, timeout=timeout or self.timeout)
        if result.returncode != 0:
            raise RuntimeError("tmux %s failed: %s" % (args[0], result.stderr.strip()))
        return result.stdout

    def send_keys(self, *keys):
        self._tmux("send-keys", "-t", "main", *keys)

    def send_text(self, text):
        self._tmux("send-keys", "-t", "main", "-l", text)

    def paste(self, data):
        """Pastes the bytes into the pane as a terminal's paste does: tmux sends them as
        fast as the program takes them (line feeds as they are). Returns when, on
        time.time()'s clock, tmux was told to send them."""
        path = os.path.join(self._dir, "paste")
        with open(path, "wb") as f:
            f.write(data)
        self._tmux("load-buffer", "-b", "paste", path)
        told = time.time()
        self._tmux("paste-buffer", "-d", "-r", "-b", "paste", "-t", "main")
        return told

    def resize(self, width, height):
        self.width, self.height = width, height
        self._tmux("resize-window", "-t", "main", "-x", str(width), "-y", str(height))

    def tty(self):
        """The pane's terminal device, as the program has it."""
        return self._tmux("display-message", "-p", "-t", "main", "#{pane_tty}").strip()

    def write_to_terminal(self, text):
        """Writes text straight to the terminal, as another program (wall) would."""
        with open(self.tty(), "w") as terminal:
            terminal.write(text)

    def program_pid(self):
        self.wait_until(lambda: os.path.exists(os.path.join(self._dir, "pid")), "the program to start")
        with open(os.path.join(self._dir, "pid")) as f:
            return int(f.read())

    def signal(self, signal_number):
        os.kill(self.program_pid(), signal_number)

    def wait_exit(self, timeout=None):
        """Waits for the program to end; returns its exit status."""
        try:
            self._tmux("wait-for", "exited", timeout=timeout or self.timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end; the screen:\n%s" % self.capture()) from None
        with open(os.path.join(self._dir, "status")) as f:
            return int(f.read())

    def ended_at(self):
        """When the program ended, on time.time()'s clock: the wrapper writes its status
        file the moment the program has gone (its time is the kernel's, a tick coarse),
        so the harness's own waiting is not counted. Call after wait_exit."""
        return os.stat(os.path.join(self._dir, "status")).st_mtime

    # -- looking ----------------------------------------------------------------

    def capture(self):
        text = self._tmux("capture-pane", "-p", "-e", "-N", "-t", "main")
        return Screen(parse_capture(text, self.width)[:self.height], self.width)

    def cursor(self):
        """(column, row, visible) of the terminal's cursor, 1-based."""
        x, y, flag = self._tmux("display-message", "-p", "-t", "main",
                                "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x) + 1, int(y) + 1, flag == "1"

    def stty(self):
        """`stty -a` as run in the terminal right after the program ended."""
        with open(os.path.join(self._dir, "stty")) as f:
            return f.read()

    def terminal_problems(self):
        """What is wrong with the terminal the program gave back (empty: cooked mode with echo)."""
        settings = self.stty().split()
        wanted = ["icanon", "echo", "isig", "icrnl", "opost", "iexten", "ixon"]
        return ["-" + name for name in wanted if name not in settings]

    # -- waiting ----------------------------------------------------------------

    def _drain_output(self):
        try:
            while True:
                chunk = os.read(self._output, 65536)
                if not chunk:
                    break
                self._raw += chunk
                self._output_at = time.time()
        except BlockingIOError:
            pass

    def _await_output(self, seconds):
        ready, _, _ = select.select([self._output], [], [], max(seconds, 0))
        if ready:
            self._drain_output()

    def output(self):
        """Every byte the program has written to the terminal so far."""
        self._drain_output()
        return bytes(self._raw)

    def output_at(self):
        """When, on time.time()'s clock, the last output read so far came (None before
        any): after wait_for, the moment the program had drawn what it waited for, by
        the program's output rather than by the harness's polling."""
        return self._output_at

    def wait_until(self, condition, what, timeout=None):
        deadline = time.monotonic() + (timeout or self.timeout)
        while not condition():
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("timed out waiting for %s; the screen:\n%s" % (what, self.capture()))
            # Output wakes us at once; the cap covers output tmux had not yet drawn.
            self._await_output(min(left, 0.2))

    def wait_for(self, predicate, what="the screen to change", timeout=None):
        """Waits until predicate(Screen) is true; returns that Screen."""
        found = []

        def check():
            screen = self.capture()
            if predicate(screen):
                found.append(screen)
                # Output that came while tmux was capturing may be what drew it.
                self._drain_output()
                return True
            return False

        self.wait_until(check, what, timeout)
        return found[0]

    def wait_for_text(self, text, column=None, row=None, timeout=None):
        if column is None:
            return self.wait_for(lambda s: s.find(text) is not None, repr(text), timeout)
        return self.wait_for(lambda s: s.text(column, row, len(text)) == text,
                             "%r at column %d, row %d" % (text, column, row), timeout)

    # -- ending -----------------------------------------------------------------

    def close(self):
        try:
            self._tmux("kill-server")
        except (RuntimeError, subprocess.TimeoutExpired):
            pass
        os.close(self._output)
        os.close(self._keep_open)
        shutil.rmtree(self._dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def time_bound(seconds):
    """A time bound set for a release build, scaled for the build under test: tests that
    bound work the program does (not a fixed wait of its own) run under
    ZOL_E2E_SLOWDOWN, how many times slower that build does the work (tests/CMakeLists.txt
    sets it for the sanitizer build)."""
    return seconds * float(os.environ.get("ZOL_E2E_SLOWDOWN", "1"))


def copy_of_sample_release(test):
    """A copy of the sample release in a temporary directory that goes when the test
    ends (programs under test never write into the source tree); its path."""
    work_dir = tempfile.TemporaryDirectory()
    test.addCleanup(work_dir.cleanup)
    release = os.path.join(work_dir.name, "release")
    shutil.copytree(SAMPLE_RELEASE, release)
    return release
