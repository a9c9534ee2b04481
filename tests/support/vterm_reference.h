// libvterm, a terminal emulator nobody here wrote, as the reference for what happens on
// a page: bytes written to a terminal of the page's size (byte per byte, no UTF-8,
// line feed as new line, the VGA's colours, bold as bright), and every row that
// scrolled off the top followed by the screen, as cells (seen_cells.h, glyphs by their
// code). Fixtures keep to ASCII glyphs, since such a terminal takes bytes 128-159 as
// controls and has no glyphs below 32, and do not write a page's last column, since a
// terminal defers the wrap.
#pragma once

#include <string_view>

#include "seen_cells.h"

SeenCanvas render_with_libvterm(std::string_view bytes, int columns, int rows);
// A canvas's cells the same way: glyphs by their code, a blank code (0, 32, 255) as 32.
SeenCanvas seen_by_code(const ArtCanvas& canvas);
