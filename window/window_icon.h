// The programs' icons, drawn from the VGA font: four cells by two of the text mode
// (8 x 16 each, so 32 x 32 pixels), the program's name beside a glyph of its own over
// a row of shade blocks, scaled by a whole number. The window shows it, and the
// build writes it as the PNG files that the desktop entries name.
#pragma once

#include <string_view>

#include "vga_text.h"

// The icon of "zolapp" or "vistrel" (any other name gets zolapp's), scale x 32 pixels
// square.
PixelCanvas program_icon(std::string_view program, int scale);
