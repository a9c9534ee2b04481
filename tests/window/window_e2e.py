"""The window console on a virtual X display (Xvfb, started here): the probe screen
and both programs in their windows, with keys sent through the X server (xdotool)
and the window's pixels read back from it (xwd), compared with the memory console's
pages drawn by the same VGA text look (window_reference). Skipped (status 77) when
Xvfb, xdotool or xwd cannot be had.

Usage: window_e2e.py PROBE REFERENCE X_TOOL ZOLAPP VISTREL SAMPLE_RELEASE CMAKE BUILD_DIR
       [--screenshots DIR]   also writes the README's pictures of the window
"""

import os
import queue
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from forms_e2e import MUZ_ANSWERS, expected_file  # noqa: E402
from music_e2e import EndWatch  # noqa: E402

PROBE = REFERENCE = X_TOOL = ZOLAPP = VISTREL = SAMPLE_RELEASE = CMAKE = BUILD_DIR = None
SCREENSHOTS = None
DISPLAY = None
WIDTH, HEIGHT = 720, 400
TIMEOUT = 30  # for one screen to show; the opening of zolapp takes a good part of it
TICKER_ROW = 23
# tmux's key names in forms_e2e.py, as X key names and as the bytes read_key returns
KEY_NAMES = {"Enter": ("Return", b"\r"), "BSpace": ("BackSpace", b"\x08"), "Left": ("Left", b"\x00K")}
DOWN, UP = b"\x00P", b"\x00H"
# The characters beyond ASCII that the tests type, by their X key names: the server's
# keyboard map is given them for good, since xdotool would otherwise put each on a spare
# key for the moment of its press, and a program that reads the map after xdotool has
# taken it back sees a key without a symbol (the character lost).
KEYSYMS = {"\u00e1": "aacute", "\u00e9": "eacute", "\u00df": "ssharp"}


# --- the X server --------------------------------------------------------------

class XServer:
    def __init__(self):
        self.process = None
        self.display = None

    def start(self):
        if not all(shutil.which(tool) for tool in ("Xvfb", "xdotool", "xwd")):
            return "Xvfb, xdotool or xwd is not installed"
        read_end, write_end = os.pipe()
        # -displayfd: the server takes the first free display itself and names it.
        # -noreset: it keeps its keyboard map when its last client goes, as between tests.
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
                                         "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as named:
            number = named.readline().strip()
        if not number:
            self.process.wait()
            return "Xvfb did not start"
        self.display = ":" + number
        return None

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait()


def x_env(extra=None):
    # No leak check at exit: LeakSanitizer's tracer now and then crashes on the threads
    # the display's libraries leave running (the unit tests check the window's own code).
    # SDL's software renderer draws into the window's X image, not into a texture of an
    # OpenGL renderer that SDL would make for the window (Mesa's llvmpipe on Xvfb, whose
    # threads crashed now and then under load as a window was made huge).
    env = dict(os.environ, DISPLAY=DISPLAY, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software",
               SDL_FRAMEBUFFER_ACCELERATION="0",
               ASAN_OPTIONS=":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])))
    env.pop("WAYLAND_DISPLAY", None)
    env.update(extra or {})
    return env


def xdotool(*args, timeout=20):
    # xdotool reads the text it types in the locale's encoding.
    return subprocess.run(["xdotool", *args], env=x_env({"LC_ALL": "C.UTF-8"}), check=True, capture_output=True, text=True,
                          timeout=timeout).stdout


# --- pictures --------------------------------------------------------------------

def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, width, height, _, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and (int(width), int(height)) == (WIDTH, HEIGHT)
    return [pixels[y * WIDTH * 3:(y + 1) * WIDTH * 3] for y in range(HEIGHT)]


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def capture(window):
    """The window's pixels (the whole screen's for "root") as the X server holds them:
    (width, height, RGB rows)."""
    which = ["-root"] if window == "root" else ["-id", window]
    data = subprocess.run(["xwd", *which, "-silent"], env=x_env(), check=True, capture_output=True,
                          timeout=20).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, colours = fields[7], fields[11], fields[12], fields[19]
    assert bits_per_pixel == 32 and byte_order == 0, "a 24-bit little-endian screen"
    start = header_size + colours * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(bytes(rgb))
    return width, height, rows


def picture_place(width, height):
    """Where the 720 x 400 picture stands in a window: the largest whole scale that
    fits, centred."""
    scale = max(1, min(width // WIDTH, height // HEIGHT))
    return scale, (width - WIDTH * scale) // 2, (height - HEIGHT * scale) // 2


def scaled_row(row, scale):
    if scale == 1:
        return row
    out = bytearray(len(row) * scale)
    for k in range(scale):
        for c in range(3):
            out[k * 3 + c::3 * scale] = row[c::3]
    return bytes(out)


def difference(shot, reference, masked_rows=()):
    """None when the window shows the reference picture, scaled and centred, black
    around it; otherwise what differs."""
    width, height, rows = shot
    scale, x0, y0 = picture_place(width, height)
    black = bytes(width * 3)
    skipped = {y for r in masked_rows for y in range((r - 1) * 16, r * 16)}
    for y in list(range(0, y0)) + list(range(y0 + HEIGHT * scale, height)):
        if rows[y] != black:
            return f"the bar row {y} is not black"
    bad_cells = set()
    for y in range(HEIGHT):
        if y in skipped:
            continue
        expected = scaled_row(reference[y], scale)
        for k in range(scale):
            row = rows[y0 + y * scale + k]
            if row[:x0 * 3] != black[:x0 * 3] or row[(x0 + WIDTH * scale) * 3:] != black[(x0 + WIDTH * scale) * 3:]:
                return f"the bars beside row {y} are not black"
            shown = row[x0 * 3:(x0 + WIDTH * scale) * 3]
            if shown != expected:
                for x in range(WIDTH):
                    p = x * scale * 3
                    if shown[p:p + 3 * scale] != expected[p:p + 3 * scale]:
                        bad_cells.add((x // 9 + 1, y // 16 + 1))
    if bad_cells:
        return f"{len(bad_cells)} cells differ (column, row): {sorted(bad_cells)[:8]}"
    return None


class References:
    """The memory console's pictures for a program after batches of keys."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.made = {}

    def after(self, program, batches, cwd):
        key = (program, tuple(batches))
        if key not in self.made:
            prefix = os.path.join(self.scratch, f"ref{len(self.made)}")
            subprocess.run([REFERENCE, program, prefix, *[b.hex() for b in batches]], cwd=cwd, check=True,
                           timeout=120)
            pictures = {}
            for phase in ("11", "10", "01", "00"):
                picture = read_ppm(f"{prefix}-{phase}.ppm")
                if picture not in pictures.values():
                    pictures[phase] = picture
            self.made[key] = pictures
        return self.made[key]


# --- a program in its window ---------------------------------------------------

class WindowedProgram:
    def __init__(self, command, cwd=None, stdin=subprocess.DEVNULL, env=None):
        self.process = subprocess.Popen(command, cwd=cwd, env=x_env(env), stdin=stdin, stdout=subprocess.PIPE)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        found = xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)).split()
        self.window = found[0]
        xdotool("windowfocus", "--sync", self.window)

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.decode().strip())

    def keys(self, *names):
        xdotool("key", "--delay", "20", *names)

    def type(self, text):
        xdotool("type", "--delay", "20", text)

    def send(self, chain):
        """("key", NAME), ("click", BUTTON) and ("type", TEXT) in turn (xdotool's type
        takes every word after it as text, so each is a run of its own)."""
        for kind, value in chain:
            xdotool(kind, "--delay", "15", value)

    def shows(self, pictures, masked_rows=(), timeout=TIMEOUT):
        """Waits until the window shows one of the pictures; its name."""
        deadline = time.monotonic() + timeout
        problem = "nothing captured"
        while time.monotonic() < deadline:
            shot = capture(self.window)
            for name, picture in pictures.items():
                problem = difference(shot, picture, masked_rows)
                if problem is None:
                    self.last_shot = shot
                    return name
            time.sleep(0.05)  # between polls of the screen, not a wait for the program
        # Kept in the build tree's test scratch, never in the directory the test runs in.
        kept = os.path.join(BUILD_DIR, "Testing", "Temporary", "window_e2e_last_capture.png")
        os.makedirs(os.path.dirname(kept), exist_ok=True)
        write_png(kept, shot[2])
        raise AssertionError(f"the window never showed the expected picture: {problem} ({shot[0]} x {shot[1]});"
                             f" what it showed: {kept}")

    def screenshot(self, name):
        """The picture of the last screen shown, at its own 720 x 400, for the README."""
        if SCREENSHOTS:
            width, height, rows = self.last_shot
            scale, x0, y0 = picture_place(width, height)
            picture = []
            for y in range(HEIGHT):
                row = rows[y0 + y * scale]
                picture.append(b"".join(row[(x0 + x * scale) * 3:(x0 + x * scale) * 3 + 3] for x in range(WIDTH)))
            write_png(os.path.join(SCREENSHOTS, name + ".png"), picture)

    def wait_exit(self, timeout=TIMEOUT):
        return self.process.wait(timeout=timeout)

    def wait_until_ended(self):
        """Waits for the title that says the program has ended, its last screen kept."""
        deadline = time.monotonic() + TIMEOUT
        while "ended" not in xdotool("getwindowname", self.window):
            if time.monotonic() > deadline:
                raise AssertionError("the window's title never said the program had ended")
            time.sleep(0.05)  # between polls of the title, not a wait for the program
        assert self.process.poll() is None, "the program has gone with its window"

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


def release_copy(directory):
    """The sample release's text and art files (no module: no scene makes a sound)."""
    for name in os.listdir(SAMPLE_RELEASE):
        if name.upper().endswith((".NFO", ".ANS", ".LIT")):
            shutil.copy(os.path.join(SAMPLE_RELEASE, name), directory)


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.work = os.path.join(self.scratch.name, "work")
        os.mkdir(self.work)
        self.references = References(self.scratch.name)
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.close()
        self.scratch.cleanup()

    def start(self, command, **kwargs):
        program = WindowedProgram(command, cwd=self.work, **kwargs)
        self.programs.append(program)
        return program


class ProbeTest(WindowTest):
    def probe_pictures(self, *batches):
        return self.references.after("probe", list(batches), self.work)

    def test_the_page_with_both_blink_phases_and_the_cursor(self):
        probe = self.start([PROBE])
        pictures = self.probe_pictures()
        self.assertEqual(len(pictures), 4)  # blink and cursor each on and off
        seen = set()
        # Each phase lasts 114 ms at the least; a capture takes longer on a loaded machine,
        # so the four are given time to come by.
        deadline = time.monotonic() + 30
        while seen != set(pictures) and time.monotonic() < deadline:
            seen.add(probe.shows(pictures, timeout=5))
        self.assertEqual(seen, set(pictures))

    def test_a_fade_step_half_way_black_and_back(self):
        probe = self.start([PROBE])
        probe.shows(self.probe_pictures())
        probe.type("f")
        probe.shows(self.probe_pictures(b"f"))
        probe.type("b")
        self.assertEqual(probe.shows(self.probe_pictures(b"f", b"b")), "11")  # all black: one picture
        probe.type("r")
        probe.shows(self.probe_pictures())
        probe.type("q")
        self.assertEqual(probe.wait_exit(), 0)

    def test_keys_arrive_as_the_terminal_console_gives_them(self):
        probe = self.start([PROBE])
        probe.shows(self.probe_pictures())
        sent = [
            ("Up", [0, 72]), ("Down", [0, 80]), ("Left", [0, 75]), ("Right", [0, 77]), ("Prior", [0, 73]),
            ("Next", [0, 81]), ("Home", [0, 71]), ("End", [0, 79]), ("Insert", [0, 82]), ("Delete", [0, 83]),
            ("F1", [0, 59]), ("F10", [0, 68]), ("Return", [13]), ("Escape", [27]), ("BackSpace", [8]),
            ("Tab", [9]), ("shift+Tab", [0, 15]), ("ctrl+a", [1]), ("KP_Enter", [13]), ("space", [32]),
            ("a", [97]), ("shift+a", [65]), ("eacute", [130]), ("ssharp", [225]),
        ]
        for name, expected in sent:
            probe.keys(name)
            got = [int(probe.lines.get(timeout=10)) for _ in expected]
            self.assertEqual(got, expected, name)
        probe.keys("ctrl+c")  # the break key: ^C, status 255
        self.assertEqual(probe.wait_exit(), 255)

    def test_whole_number_scaling_in_any_window_size(self):
        probe = self.start([PROBE])
        pictures = self.probe_pictures()
        # It opens as the largest 4:3 frame the 1600 x 1200 screen holds.
        probe.shows(pictures)
        self.assertEqual(probe.last_shot[:2], (1440, 1080))
        self.assertEqual(picture_place(1440, 1080), (2, 0, 140))
        for width, height, place in [(1000, 1000, (1, 140, 300)), (1500, 850, (2, 30, 25))]:
            xdotool("windowsize", "--sync", probe.window, str(width), str(height))
            probe.shows(pictures)
            self.assertEqual(probe.last_shot[:2], (width, height))
            self.assertEqual(picture_place(width, height), place)

    def test_closing_the_window_ends_as_a_hang_up(self):
        probe = self.start([PROBE])
        probe.shows(self.probe_pictures())
        subprocess.run([X_TOOL, "close", probe.window], env=x_env(), check=True, timeout=20)
        self.assertEqual(probe.wait_exit(), 129)
        for signal_number in (signal.SIGTERM, signal.SIGHUP, signal.SIGUSR1):
            probe = self.start([PROBE])
            probe.shows(self.probe_pictures())
            probe.process.send_signal(signal_number)
            self.assertEqual(probe.wait_exit(), 128 + signal_number)


class ZolappTest(WindowTest):
    def test_menu_to_a_whole_form_and_out(self):
        release_copy(self.work)
        app = self.start([ZOLAPP, "--window"])
        batches = [b"\r"]  # the Enter that ends the story
        app.keys("Return")
        app.shows(self.references.after("zolapp", batches, self.work))
        for keys, names in [(DOWN + DOWN, ["Down", "Down"]), (UP + UP, ["Up", "Up"])]:
            batches.append(keys)
            app.keys(*names)
            app.shows(self.references.after("zolapp", batches, self.work))
            if keys == DOWN + DOWN:
                app.screenshot("window_zolapp_menu")
        batches.append(b"\r")
        app.keys("Return")
        seen = set()
        page = self.references.after("zolapp", batches, self.work)
        self.assertGreater(len(page), 1)  # the cursor blinks in the first field
        while seen != set(page):
            seen.add(app.shows(page))
        app.shows({"11": page["11"]})  # the picture with the cursor shown
        app.screenshot("window_zolapp_muz_form")
        # The four pages answered; the menu is back, the file written.
        for first, end in [(0, 26), (26, 44), (44, 61), (61, 71)]:
            chain, typed = [], b""
            for keys, _ in MUZ_ANSWERS[first:end]:
                for kind, value in keys:
                    if kind == "text":
                        chain.append(("type", value))
                        typed += value.encode("cp437")
                    else:
                        chain.append(("key", KEY_NAMES[value][0]))
                        typed += KEY_NAMES[value][1]
            app.send(chain)
            batches.append(typed)
            app.shows(self.references.after("zolapp", batches, self.work))
        with open(os.path.join(self.work, "XY-MUZ.APP"), "rb") as f:
            self.assertEqual(f.read(), expected_file(MUZ_ANSWERS))
        app.keys("Escape")
        # The exit banner stays until a key.
        app.wait_until_ended()
        app.keys("space")
        self.assertEqual(app.wait_exit(), 0)

    def test_a_start_without_a_terminal_opens_the_window(self):
        app = self.start([ZOLAPP])  # standard input and output are not a terminal
        app.keys("Return")
        app.shows(self.references.after("zolapp", [b"\r"], self.work))
        subprocess.run([X_TOOL, "close", app.window], env=x_env(), check=True, timeout=20)
        self.assertEqual(app.wait_exit(), 129)
        # Without a display it is the terminal console's refusal.
        env = x_env()
        del env["DISPLAY"]
        refused = subprocess.run([ZOLAPP], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                 timeout=20)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("must be a terminal", refused.stderr)
        refused = subprocess.run([ZOLAPP, "--window"], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                 text=True, timeout=20)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("zolapp: cannot open a window", refused.stderr)


class VistrelTest(WindowTest):
    def test_list_to_a_file_and_out(self):
        release_copy(self.work)
        viewer = self.start([VISTREL, "--window"])
        batches = []
        steps = [(b"n", "n", ()), (b" ", "space", (TICKER_ROW,)), (DOWN, "Down", (TICKER_ROW,)),
                 (DOWN, "Down", (TICKER_ROW,)), (b"\r", "Return", ()), (b"\x1b", "Escape", (TICKER_ROW,))]
        for keys, name, masked in steps:
            batches.append(keys)
            viewer.keys(name)
            viewer.shows(self.references.after("vistrel", batches, self.work), masked)
            if name == "Return":
                viewer.screenshot("window_vistrel_view")
            if name == "Down":
                viewer.screenshot("window_vistrel_list")
        viewer.keys("Escape")
        # The end screen stays until a click.
        viewer.wait_until_ended()
        xdotool("mousemove", "--window", viewer.window, "100", "100")
        xdotool("click", "1")
        self.assertEqual(viewer.wait_exit(), 0)


def sauce_record(rows, ice, font=b""):
    """A SAUCE record of an 80-column ANSI file, iCE colours on or off, the font named."""
    record = bytearray(128)
    record[0:7] = b"SAUCE00"
    record[7:42] = b"Window test".ljust(35)
    record[94:96] = bytes([1, 1])  # character data, ANSI
    record[96:100] = struct.pack("<HH", 80, rows)
    record[105] = 1 if ice else 0
    record[106:106 + len(font)] = font
    return b"\x1a" + bytes(record)


class ArtViewTest(WindowTest):
    def art(self, name, body, ice, font=b""):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(body + sauce_record(body.count(b"\r\n"), ice, font))
        return path

    def test_ice_colours_scrolling_and_the_wheel(self):
        # Bit 7 of the attribute: a bright background with iCE colours, blink without.
        line = b"\x1b[0;5;44;33m iCE or blink \x1b[0m"
        ice = self.art("ICE.ANS", b"".join(line + b" %02d\r\n" % n for n in range(60)), True)
        blink = self.art("BLINK.ANS", line + b"\r\n", False)
        viewer = self.start([VISTREL, "--window", ice, blink])
        both = "art=" + ice + ":" + blink
        shown = self.references.after(both, [], self.work)
        self.assertEqual(len(shown), 1)  # nothing blinks
        viewer.shows(shown)
        batches = []
        xdotool("mousemove", "--window", viewer.window, "100", "100")  # the wheel turns over the window
        # A row, a screen, and a notch of the wheel (three rows).
        for keys, send in [(DOWN, ("key", "Down")), (b"\x00Q", ("key", "Next")), (DOWN * 3, ("click", "5"))]:
            viewer.send([send])
            batches.append(keys)
            viewer.shows(self.references.after(both, batches, self.work))
        viewer.type(":n")  # the next file: its blink bit blinks
        blinking = self.references.after(both, batches + [b":n"], self.work)
        self.assertEqual(len(blinking), 2)
        seen = set()
        while seen != set(blinking):
            seen.add(viewer.shows(blinking))
        viewer.keys("q")
        self.assertEqual(viewer.wait_exit(), 0)

    def test_24_bit_colours_in_the_window(self):
        # Orange on dark blue, given as 24-bit colours: the window shows them exactly.
        body = b"\x1b[38;2;255;128;0;48;2;0;48;96m 24-bit colours \x1b[0m\r\n"
        rgb = self.art("RGB.ANS", body, False)
        viewer = self.start([VISTREL, "--window", rgb])
        viewer.shows(self.references.after("art=" + rgb, [], self.work))
        viewer.keys("q")
        self.assertEqual(viewer.wait_exit(), 0)

    def test_a_files_own_palette_and_font_in_the_window(self):
        # An XBin with a palette and a 16-line font of its own: each glyph's lines its code.
        palette = bytes((k * 11) % 64 for k in range(48))
        font = bytes(code if line % 2 else 255 - code for code in range(256) for line in range(16))
        cells = bytes(b for k in range(80 * 25) for b in (0x41 + k % 26, (k * 7) % 128))
        xb = os.path.join(self.work, "OWN.XB")
        with open(xb, "wb") as f:
            f.write(b"XBIN\x1a" + struct.pack("<HHBB", 80, 25, 16, 3) + palette + font + cells)
        viewer = self.start([VISTREL, "--window", xb])
        viewer.shows(self.references.after("art=" + xb, [], self.work))
        viewer.keys("q")
        self.assertEqual(viewer.wait_exit(), 0)

    def test_a_font_of_another_height_shows_the_rows_a_vga_shows(self):
        # 8 lines a glyph: 50 rows in the 400 lines; 14 lines: 28 rows, the 8 lines
        # below them black. The status line (grey) is on the last row.
        body = b"".join(b"\x1b[0;3%dmline %02d\r\n" % (1 + n % 7, n) for n in range(1, 61))
        for font, rows, name in ((b"IBM VGA50", 50, "VGA50.ANS"), (b"IBM EGA", 28, "EGA.ANS")):
            with self.subTest(font=font):
                art = self.art(name, body, False, font)
                pictures = self.references.after("art=" + art, [], self.work)
                picture = next(iter(pictures.values()))
                lines = 400 // rows
                self.assertEqual(picture[rows * lines - lines // 2][0:3], b"\xaa\xaa\xaa", "the status line last")
                self.assertEqual(picture[rows * lines - lines - 1][0:3], b"\0\0\0", "the art above it")
                self.assertTrue(all(picture[y] == bytes(WIDTH * 3) for y in range(rows * lines, HEIGHT)))
                viewer = self.start([VISTREL, "--window", art])
                viewer.shows(pictures)
                viewer.keys("q")
                self.assertEqual(viewer.wait_exit(), 0)

    def test_a_release_file_and_its_record(self):
        art = "NIGHTJAR.ANS"
        shutil.copy(os.path.join(SAMPLE_RELEASE, art), self.work)
        viewer = self.start([VISTREL, "--window", art])
        viewer.shows(self.references.after("art=" + art, [], self.work))
        viewer.screenshot("window_vistrel_art_view")
        viewer.keys("i")  # the SAUCE record's panel
        viewer.shows(self.references.after("art=" + art, [b"i"], self.work))
        viewer.keys("q", "q")
        self.assertEqual(viewer.wait_exit(), 0)


class EndTest(WindowTest):
    """The ways a window's program ends that its user does not choose: a render host
    that has been stopped, a display that goes away, a window made huge, a display
    name full of escapes."""

    def test_a_stopped_render_host_never_holds_the_close(self):
        shutil.copy(os.path.join(SAMPLE_RELEASE, "ZOLTUNE.MOD"), self.work)
        app = self.start([ZOLAPP, "--window"])
        with open(f"/proc/{app.process.pid}/task/{app.process.pid}/children") as f:
            hosts = [int(pid) for pid in f.read().split()]
        self.assertEqual(len(hosts), 1, "one render host")
        host_end = EndWatch(hosts[0])
        os.kill(hosts[0], signal.SIGSTOP)
        try:
            subprocess.run([X_TOOL, "close", app.window], env=x_env(), check=True, timeout=20)
            closed = time.time()  # the request is with the X server once x_tool has ended
            self.assertEqual(app.wait_exit(timeout=5), 129)
            # The stopped host given up within a second; then the program's own going
            # (the window's and the sanitizers'), which a loaded machine slows.
            self.assertLess(host_end.ended_at(timeout=5) - closed, 1.0, "the host given up within a second")
            self.assertLess(time.time() - closed, 3.0, "the program ended soon after")
        finally:
            if os.path.exists(f"/proc/{hosts[0]}"):
                os.kill(hosts[0], signal.SIGKILL)

    def test_a_lost_display_ends_the_program_at_once_with_a_reason_of_its_own(self):
        own = XServer()
        self.assertIsNone(own.start())
        master, slave = os.openpty()
        modes = termios.tcgetattr(slave)
        art = os.path.join(SAMPLE_RELEASE, "NIGHTJAR.ANS")
        viewer = subprocess.Popen([VISTREL, "--window", art], env=x_env({"DISPLAY": own.display}), stdin=slave,
                                  stdout=slave, stderr=subprocess.PIPE)
        try:
            found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(viewer.pid)],
                                   env=x_env({"DISPLAY": own.display}), capture_output=True, timeout=20)
            self.assertEqual(found.returncode, 0)
            own.process.kill()
            killed = time.monotonic()
            self.assertEqual(viewer.wait(timeout=10), 1)
            self.assertLess(time.monotonic() - killed, 2.0)
            self.assertEqual(viewer.stderr.read(), b"vistrel: the window's display has gone away\n")
            self.assertEqual(termios.tcgetattr(slave), modes)
        finally:
            if viewer.poll() is None:
                viewer.kill()
                viewer.wait()
            viewer.stderr.close()
            own.stop()
            os.close(master)
            os.close(slave)

    def test_a_huge_window_keeps_its_buffers_bounded(self):
        art = os.path.join(SAMPLE_RELEASE, "NIGHTJAR.ANS")
        viewer = self.start([VISTREL, "--window", art])
        viewer.shows(self.references.after("art=" + art, [], self.work))
        for size in ("16000", "32767"):
            xdotool("windowsize", "--sync", viewer.window, size, size)
            xdotool("windowmove", "--sync", viewer.window, "0", "0")  # all of it on the screen, to be captured
            viewer.shows(self.references.after("art=" + art, [], self.work))
            self.assertLessEqual(viewer.last_shot[:2], (1600, 1200))  # the screen's size at most
        with open(f"/proc/{viewer.process.pid}/status") as f:
            peak_kib = int(next(line for line in f if line.startswith("VmHWM:")).split()[1])
        self.assertLess(peak_kib, 600 * 1024)  # a 16000 x 16000 picture alone is 1 GB
        viewer.keys("q")
        self.assertEqual(viewer.wait_exit(), 0)

    def test_a_display_name_with_escapes_is_shown_escaped(self):
        refused = subprocess.run([VISTREL, "--window", os.path.join(SAMPLE_RELEASE, "NIGHTJAR.ANS")],
                                 env=x_env({"DISPLAY": "\x1b]0;PWNED\x07:5"}), stdin=subprocess.DEVNULL,
                                 capture_output=True, timeout=20)
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stderr.splitlines(),
                         [b"vistrel: cannot open a window: display \\x1b]0;PWNED\\x07:5: x11 not available"])


class LauncherTest(WindowTest):
    """The desktop entries' launchers, installed into a scratch prefix."""

    def setUp(self):
        super().setUp()
        self.prefix = os.path.join(self.scratch.name, "prefix")
        subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", self.prefix], check=True, capture_output=True,
                       timeout=120)
        self.home = os.path.join(self.scratch.name, "home")
        os.mkdir(self.home)

    def launched(self, program, *args):
        entry = {}
        with open(os.path.join(self.prefix, "share/applications", program + ".desktop")) as f:
            for line in f.read().splitlines()[1:]:
                key, value = line.split("=", 1)
                entry[key] = value
        launcher = os.path.join(self.prefix, "libexec/zol", program + "-desktop")
        self.assertEqual(entry["Exec"].split()[0], launcher)
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "share/icons/hicolor/64x64/apps",
                                                    entry["Icon"] + ".png")))
        started = WindowedProgram([launcher, *args], cwd="/", env={"HOME": self.home})
        self.programs.append(started)
        return started

    def close_and_wait(self, started):
        subprocess.run([X_TOOL, "close", started.window], env=x_env(), check=True, timeout=20)
        self.assertEqual(started.wait_exit(), 129)

    def test_zolapp_starts_in_the_applicants_directory_with_a_tune(self):
        app = self.launched("zolapp")
        zol = os.path.join(self.home, "zol")
        self.assertEqual(os.readlink(f"/proc/{app.process.pid}/cwd"), zol)
        self.assertEqual(os.listdir(zol), ["ZOLTUNE.MOD"])
        app.keys("Return")
        app.shows(self.references.after("zolapp", [b"\r"], self.work))
        self.close_and_wait(app)

    def test_vistrel_starts_in_the_sample_release_or_on_what_it_is_given(self):
        viewer = self.launched("vistrel")
        self.assertEqual(os.readlink(f"/proc/{viewer.process.pid}/cwd"),
                         os.path.join(self.prefix, "share/zol/sample-release"))
        self.close_and_wait(viewer)
        release_copy(self.work)
        viewer = self.launched("vistrel", self.work)
        viewer.keys("n")  # the release viewer, there
        viewer.shows(self.references.after("vistrel", [b"n"], self.work))
        self.assertEqual(os.readlink(f"/proc/{viewer.process.pid}/cwd"), self.work)
        self.close_and_wait(viewer)
        art = os.path.join(self.work, "NIGHTJAR.ANS")
        viewer = self.launched("vistrel", art)  # a file: the art view
        viewer.shows(self.references.after("art=" + art, [], self.work))
        self.close_and_wait(viewer)


def main():
    global PROBE, REFERENCE, X_TOOL, ZOLAPP, VISTREL, SAMPLE_RELEASE, CMAKE, BUILD_DIR, SCREENSHOTS, DISPLAY
    args = sys.argv[1:]
    if "--screenshots" in args:
        at = args.index("--screenshots")
        SCREENSHOTS = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    PROBE, REFERENCE, X_TOOL, ZOLAPP, VISTREL, SAMPLE_RELEASE, CMAKE, BUILD_DIR = \
        [os.path.abspath(a) for a in args[:8]]
    server = XServer()
    problem = server.start()
    if problem:
        print(f"skipped: {problem}")
        return 77
    DISPLAY = server.display
    try:
        subprocess.run([X_TOOL, "map", *KEYSYMS.values()], env=x_env(), check=True, timeout=20)
        result = unittest.main(argv=[sys.argv[0], *args[8:]], exit=False, verbosity=2).result
    finally:
        server.stop()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
