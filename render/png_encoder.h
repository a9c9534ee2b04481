// The PNG encoding of a picture drawn a band of rows at a time (libpng). A picture
// whose colours are known to be at most 256 is written as a palette PNG of the least
// bit depth that holds them (4 bits for the 16 colours of text mode), unfiltered and
// deflated with settings chosen for text-mode pictures; any other as 8-bit RGB.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "vga_text.h"

// The distinct colours (0xRRGGBB) a picture is drawn in, gathered before it is drawn.
struct PngPalette {
    std::array<std::uint32_t, 256> colours{};
    int count = 0;
    bool overflow = false; // more than 256: the picture is written as RGB
};

void add_png_colour(PngPalette& palette, std::uint32_t rgb);
// The colours of a picture already drawn.
PngPalette pixel_colours(const PixelCanvas& picture);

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

// Takes each piece of the encoded stream; false ends the picture (a write failed).
using PngSink = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;

enum class PngResult { written, failed, stopped };

// Encodes the picture into the sink, drawing it band by band; between bands a set stop
// flag ends it unfinished. Failed: the sink refused a piece, libpng failed, or the
// picture is empty.
PngResult encode_png(const PngPicture& picture, const PngBandDrawer& draw, const PngSink& sink,
                     const volatile std::sig_atomic_t* stop = nullptr);

// A picture already drawn as the bytes of a PNG file; empty when it is empty.
std::string png_bytes(const PixelCanvas& picture);
