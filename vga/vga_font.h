// The PC's text fonts: the glyph of each code page 437 byte as scan lines of 8 pixels,
// the leftmost pixel in bit 7. Made at build time from the ROM fonts of Debian's
// fonts-pc package (tools/vga_font_tool): the VGA's 8 x 16, the EGA's 8 x 14, and the
// 8 x 8 of the VGA's 50-row and the EGA's 43-row modes.
#pragma once

#include <array>
#include <cstdint>

constexpr int VgaGlyphWidth = 8;
constexpr int VgaGlyphHeight = 16;

using VgaGlyph = std::array<std::uint8_t, VgaGlyphHeight>;
using VgaFont = std::array<VgaGlyph, 256>;

extern const VgaFont VgaGlyphs;
extern const std::array<std::array<std::uint8_t, 14>, 256> Glyphs8x14;
extern const std::array<std::array<std::uint8_t, 8>, 256> Glyphs8x8;
