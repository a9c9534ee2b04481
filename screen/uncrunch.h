// The run-length crunched screen format (TheDraw's) and its decoder. An image is a
// byte sequence with no header and no end marker; the decoder writes it cell after
// cell into a page from a destination cell, attribute starting black on black.
#pragma once

#include <cstdint>
#include <span>

#include "text_screen.h"

struct CrunchedImage {
    std::span<const std::uint8_t> bytes;
};

// Decodes the bytes into the page from the destination cell (0-based index, the top
// left by default). Never moves the cursor or touches CurrentAttribute; cells past the
// end of the page are not written, a code cut short by the end of the bytes ends it.
void uncrunch(std::span<const std::uint8_t> bytes, TextPage& page, int destination_cell = 0);

// The image onto the screen page from the top-left cell.
void show_image(const CrunchedImage& image);
// clear_screen, then the image.
void show_image_cleared(const CrunchedImage& image);
