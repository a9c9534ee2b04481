// The PNG encoding of a picture drawn a band of rows at a time (libpng). A picture
// whose colours are known to be at most 256 is written as a palette PNG of the least
// bit depth that holds them (4 bits for the 16 colours of text mode), unfiltered and
// deflated with settings chosen for text-mode pictures; any other as 8-bit RGB.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "vga_text.h"

// The distinct colours (0xRRGGBB) a picture is drawn in, gathered before it is drawn.
struct PngPalette {
    std::array<std::uint32_t, 256> colours{};
    int count = 0;
    bool overflow = false; // more than 256: the picture is written as RGB
};

void add_png_colour(PngPalette& palette, std::uint32_t rgb);

// Draws band number `band` (0-based) into the canvas: the picture's width, and as many
// rows as the band has; the bands' rows add up to the picture's height.
using PngBandDrawer = std::function<void(int band, PixelCanvas& pixels)>;

struct PngPicture {
    int width = 0;
    int height = 0;
    int bands = 1;
    // The picture's colours; none (count 0) or an overflow writes RGB. A pixel drawn in
    // a colour the palette lacks is written in its first colour.
    PngPalette palette;
};

// Writes the whole PNG stream to the open file; false when libpng fails (a write
// error) or the picture is empty.
bool encode_png(std::FILE* file, const PngPicture& picture, const PngBandDrawer& draw);
