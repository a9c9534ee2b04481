#!/usr/bin/env python3
"""Lists the code page 437 screen glyphs that Linux console fonts cannot show: those
missing from each font's Unicode table (PSF 1 or 2, gzipped or not).
Usage: console_font_coverage.py FONT.psf[.gz]...   (fonts in /usr/share/consolefonts)"""

import gzip
import os
import re
import struct
import sys

CP437_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screen", "cp437.cpp")


def cp437_glyphs():
    """The 256 screen glyphs, read from the table the programs draw with."""
    with open(CP437_SOURCE, encoding="utf-8") as f:
        source = f.read()
    table = source[source.index("Glyphs = {"):source.index("};")]
    glyphs = []
    for match in re.finditer(r"u'(\\u([0-9A-Fa-f]{4})|\\\\|\\'|.)'", table):
        escaped = {"\\\\": "\\", "\\'": "'"}
        glyphs.append(int(match.group(2), 16) if match.group(2) else ord(escaped.get(match.group(1), match.group(1))))
    assert len(glyphs) == 256, len(glyphs)
    return glyphs


def font_characters(path):
    """The Unicode characters the font's table maps to a glyph, or None without a table."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    characters = set()
    if data[:2] == b"\x36\x04":  # PSF 1: UCS-2 entries, FFFE starts a sequence, FFFF ends a glyph
        mode, height = data[2], data[3]
        if not mode & 2:
            return None
        count = 512 if mode & 1 else 256
        position = 4 + count * height
        in_sequence = False
        while position + 2 <= len(data):
            (value,) = struct.unpack_from("<H", data, position)
            position += 2
            if value == 0xFFFF:
                in_sequence = False
            elif value == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                characters.add(value)
        return characters
    _, _, header_size, flags, count, glyph_size, _, _ = struct.unpack_from("<8I", data)
    if not flags & 1:
        return None
    for entry in data[header_size + count * glyph_size:].split(b"\xff"):  # UTF-8, FE starts a sequence
        characters.update(ord(c) for c in entry.split(b"\xfe")[0].decode("utf-8", "replace"))
    return characters


def main():
    glyphs = cp437_glyphs()
    for path in sys.argv[1:]:
        characters = font_characters(path)
        if characters is None:
            print("%s: no Unicode table" % os.path.basename(path))
            continue
        missing = [(byte, glyph) for byte, glyph in enumerate(glyphs) if glyph != 32 and glyph not in characters]
        print("%s: %d missing: %s" % (os.path.basename(path), len(missing),
                                      " ".join("%02X %s" % (byte, chr(glyph)) for byte, glyph in missing)))


if __name__ == "__main__":
    main()
