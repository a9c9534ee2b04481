// The VGA adapter's 8 x 16 text font: the glyph of each code page 437 byte as 16 scan
// lines of 8 pixels, the leftmost pixel in bit 7. Made at build time from the IBM VGA
// ROM font of Debian's fonts-pc package (tools/vga_font_tool).
#pragma once

#include <array>
#include <cstdint>

constexpr int VgaGlyphWidth = 8;
constexpr int VgaGlyphHeight = 16;

using VgaGlyph = std::array<std::uint8_t, VgaGlyphHeight>;
using VgaFont = std::array<VgaGlyph, 256>;

extern const VgaFont VgaGlyphs;
