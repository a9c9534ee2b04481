"""vistrel --html in a real browser: the page of each fixture, shown by Debian's
chromium headless, looks as vistrel --png draws the same file, cell for cell (every
colour on every background, line-drawing glyphs with their ninth column, blocks, the
glyphs of control bytes, blinking cells in their shown phase, iCE colours, 132-column
art, 24-bit colours); the page is one file that needs nothing else; refusals as for
--png.
Usage: art_html_e2e.py PATH_TO_VISTREL"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

VISTREL = None
CELL_WIDTH, CELL_HEIGHT = 9, 16
# Pixels of a cell allowed to differ from the picture: none, the page is the picture.
SPARE_PIXELS = 0


def sauce(text_bytes, width=80, flags=0):
    return (b"\x1aSAUCE00" + b"Fixture".ljust(35) + b"Tester".ljust(20) + b"Zol".ljust(20) + b"19950814" +
            text_bytes.to_bytes(4, "little") + b"\x01\x01" + width.to_bytes(2, "little") + bytes(6) + bytes(1) +
            bytes([flags]) + bytes(22))


def with_sauce(text, **fields):
    return text + sauce(len(text), **fields)


def colour_chart():
    """Every foreground on every background, then glyphs of each kind and blink."""
    text = b""
    for foreground in range(16):
        bold = b"1;" if foreground >= 8 else b""
        text += b"\x1b[0;" + bold + b"3%dm" % (foreground % 8)
        for background in range(8):
            text += b"\x1b[4%dm\xdb\xc4A\xb1" % background
        text += b"\x1b[0m\r\n"
    text += b"\xda\xc4\xc4\xc2\xc4\xbf \xb0\xb1\xb2\xdb\xdc\xdd\xde\xdf \x01\x02\x03\x04\x05\x06 <&>\r\n"
    text += b"\xc0\xc4\xc4\xc1\xc4\xd9 \x1b[5;31;44mblinking\x1b[0m \x1b[1;37;41m bright \x1b[0m\r\n"
    return with_sauce(text)


def ice_chart():
    text = b"".join(b"\x1b[0;5;4%d;3%dm iCE %d \x1b[0m\r\n" % (c, 7 - c, c) for c in range(8))
    return with_sauce(text, flags=1)


def wide_art():
    text = (b"\x1b[44m" + b"A" * 40 + b"\x1b[42m" + b"B" * 52 + b"\x1b[41m" + b"C" * 40 + b"\x1b[0m" +
            b"second row\r\n\x1b[1;100H\x1b[1mX\x1b[0m\x1b[3;132Hz")
    return with_sauce(text, width=132)


def true_colour():
    """24-bit colours as today's editors write them, beside the 16."""
    text = b"".join(b"\x1b[38;2;%d;%d;%dm\xdb\x1b[48;2;%d;40;%dm x " % (n * 8, 255 - n * 8, 90, n * 8, 200 - n * 6)
                    for n in range(30))
    return with_sauce(text + b"\x1b[0m\r\n\x1b[0;10;20;30t\x1b[1;250;240;10tTundra-style\x1b[0m plain\r\n")


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of a PNG of RGB or RGBA at 8 bits a
    sample, or of palette indexes at 1, 2, 4 or 8 bits."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, header, palette = 8, b"", None, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    indexed = colour_type == 3
    assert interlace == 0 and (indexed or (depth == 8 and colour_type in (2, 6))), (path, header)
    channels = 1 if indexed else 3 if colour_type == 2 else 4
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)  # the bytes a filter looks back by
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0), (abs(guess - up), 1), (abs(guess - corner), 2))[1]
                line[x] = (line[x] + (left, up, corner)[near]) & 255
        if indexed:
            per_byte = 8 // depth
            indexes = [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                       for x in range(width)]
            rows.append([palette[i] for i in indexes])
        else:
            rows.append([tuple(line[x:x + 3]) for x in range(0, width * channels, channels)])
        previous = line
    return width, height, rows


def chromium():
    for name in ("chromium", "chromium-browser"):
        if shutil.which(name):
            return shutil.which(name)
    return None


class ArtHtmlTest(unittest.TestCase):
    def setUp(self):
        self.work_dir = tempfile.TemporaryDirectory()
        self.dir = self.work_dir.name

    def tearDown(self):
        self.work_dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def run_vistrel(self, *arguments):
        return subprocess.run([VISTREL, *arguments], cwd=self.dir, capture_output=True, timeout=60,
                              stdin=subprocess.DEVNULL)

    def screenshot(self, page, width, height):
        """The page's top-left width x height pixels in a window larger than that (a
        headless window of a few rows shows fewer than it is high)."""
        browser = chromium()
        self.assertIsNotNone(browser, "Debian's chromium is needed (scripts/install-deps.sh test)")
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--user-data-dir=" + self.path("profile"), "--hide-scrollbars", "--force-device-scale-factor=1",
                 # Blinking cells are drawn in their shown phase, as the picture has them.
                 "--force-prefers-reduced-motion", "--virtual-time-budget=5000",
                 "--window-size=%d,%d" % (max(width, 800), height + 200), "--screenshot=" + self.path("shot.png")]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium will not start as root without it
        subprocess.run([browser, *flags, "file://" + self.path(page)], capture_output=True, timeout=120, check=True)
        _, _, rows = read_png(self.path("shot.png"))
        return [row[:width] for row in rows[:height]]

    def expect_page_looks_like_picture(self, name, art):
        with open(self.path(name), "wb") as f:
            f.write(art)
        for arguments in (["--html", name, name + ".html"], ["--png", name, name + ".png"]):
            result = self.run_vistrel(*arguments)
            self.assertEqual(result.returncode, 0, result.stderr)
        width, height, picture = read_png(self.path(name + ".png"))
        shot = self.screenshot(name + ".html", width, height)
        wrong = []
        for row in range(height // CELL_HEIGHT):
            for column in range(width // CELL_WIDTH):
                differing = sum(1 for y in range(row * CELL_HEIGHT, (row + 1) * CELL_HEIGHT)
                                for x in range(column * CELL_WIDTH, (column + 1) * CELL_WIDTH)
                                if picture[y][x] != shot[y][x])
                if differing > SPARE_PIXELS:
                    wrong.append((column + 1, row + 1, differing))
        self.assertEqual(wrong, [], "cells (column, row, pixels) that differ from the picture")

    def test_pages_look_as_the_pictures_do(self):
        for name, art in (("chart.ans", colour_chart()), ("ice.ans", ice_chart()), ("wide.ans", wide_art()),
                          ("rgb.ans", true_colour())):
            with self.subTest(name):
                self.expect_page_looks_like_picture(name, art)

    def test_the_page_stands_alone(self):
        with open(self.path("chart.ans"), "wb") as f:
            f.write(colour_chart())
        self.assertEqual(self.run_vistrel("--html", "chart.ans").returncode, 0)
        with open(self.path("chart.ans.html"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn("<title>Fixture by Tester</title>", page)
        self.assertIn("src:url(data:font/ttf;base64,", page)
        self.assertIn("VileR", page)
        self.assertIn("Creative Commons Attribution-ShareAlike 4.0", page)
        self.assertNotIn("http://", page.replace("https://int10h.org", "").replace("https://creativecommons.org", ""))
        self.assertIn("&lt;&amp;&gt;", page)

    def test_refusals(self):
        with open(self.path("chart.ans"), "wb") as f:
            f.write(colour_chart())
        for arguments, message in ((["--html", "chart.ans", "chart.ans"], "will not write the page over"),
                                   (["--html", "missing.ans"], "cannot show 'missing.ans'"),
                                   (["--html", "-"], "name the page to write")):
            with self.subTest(arguments):
                result = self.run_vistrel(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr.decode())
                self.assertEqual(result.stderr.decode().count("\n"), 1)


if __name__ == "__main__":
    VISTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
