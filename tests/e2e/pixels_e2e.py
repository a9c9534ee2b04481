"""The art view's pixels in a real sixel terminal: xterm -ti vt340 on a virtual X
display (Xvfb), vistrel --pixels in it; the terminal's screen read back (xwd) holds the
picture vistrel --png draws of the same art, colour for colour as near as sixels'
whole per cents go; q ends the program and the terminal with it. Skipped (status 77)
when Xvfb, xterm or xwd cannot be had.

Usage: pixels_e2e.py VISTREL
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
import window_e2e  # noqa: E402  (its X server and its capture)

VISTREL = None
TIMEOUT = 20


def read_png(path):
    """A PNG of 8-bit RGB or of a palette (any depth): width, height, rows of RGB."""
    data = open(path, "rb").read()
    at, idat, palette = 8, b"", []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = [body[k:k + 3] for k in range(0, length, 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    step = 3 if colour == 2 else 1
    stride = width * 3 if colour == 2 else (width * depth + 7) // 8
    rows, previous, k = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[k], bytearray(raw[k + 1:k + 1 + stride])
        k += 1 + stride
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + previous[x]) & 255
            elif kind in (3, 4):
                raise ValueError("filter %d is not expected here" % kind)
        previous = line
        if colour == 2:
            rows.append(bytes(line))
        else:
            row = bytearray()
            for x in range(width):
                value = (line[x * depth // 8] >> (8 - depth - (x * depth) % 8)) & ((1 << depth) - 1)
                row += palette[value]
            rows.append(bytes(row))
    return width, height, rows


def colour_art():
    text = b""
    for row in range(40):
        text += b"\x1b[%d;4%dm\xdb\xb1 row %d \xdf\xdc\xb2\r\n" % (30 + row % 8, (row // 8) % 8, row)
    return text


class PixelsInXterm(unittest.TestCase):
    def test_sixels_show_the_picture_png_draws(self):
        with tempfile.TemporaryDirectory() as work:
            art = os.path.join(work, "COLOURS.ANS")
            with open(art, "wb") as f:
                f.write(colour_art())
            subprocess.run([VISTREL, "--png", art, os.path.join(work, "COLOURS.png")], check=True)
            _, _, picture = read_png(os.path.join(work, "COLOURS.png"))
            xterm = subprocess.Popen(["xterm", "-ti", "vt340", "-geometry", "90x30+0+0", "-e", VISTREL, "--pixels",
                                      art], env=window_e2e.x_env(), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            try:
                place = self.wait_for_picture(picture)
                self.assertIsNotNone(place, "the picture never showed on the terminal's screen")
                # Keys typed into the terminal, which has the focus (no window manager gives it).
                window = window_e2e.xdotool("search", "--sync", "--pid", str(xterm.pid)).split()[0]
                window_e2e.xdotool("windowfocus", "--sync", window)
                window_e2e.xdotool("type", "q")
                self.assertEqual(xterm.wait(timeout=TIMEOUT), 0)
            finally:
                if xterm.poll() is None:
                    xterm.kill()
                    xterm.wait()

    def wait_for_picture(self, picture):
        """Where the screen shows the picture's first ten rows of cells, 40 columns of
        them (what any font's 24 x 90 cells hold), or None."""
        until = time.monotonic() + TIMEOUT
        while time.monotonic() < until:
            width, height, screen = window_e2e.capture("root")
            for y0 in range(0, 40):
                for x0 in range(0, 40):
                    if self.shows(screen, x0, y0, picture):
                        return x0, y0
            time.sleep(0.5)
        return None

    @staticmethod
    def shows(screen, x0, y0, picture):
        span = 40 * 9 * 3
        for y in range(10 * 16):
            got = screen[y0 + y][x0 * 3:x0 * 3 + span]
            want = picture[y][:span]
            if any(abs(a - b) > 3 for a, b in zip(got, want)):
                return False
        return True


def main():
    global VISTREL
    VISTREL = sys.argv.pop(1)
    if not all(shutil.which(tool) for tool in ("Xvfb", "xterm", "xwd", "xdotool")):
        print("skipped: Xvfb, xterm, xwd or xdotool is not installed")
        sys.exit(77)
    server = window_e2e.XServer()
    problem = server.start()
    if problem:
        print("skipped:", problem)
        sys.exit(77)
    window_e2e.DISPLAY = server.display
    try:
        unittest.main()
    finally:
        server.stop()


if __name__ == "__main__":
    main()
