// Screenshots of a text page as a VGA adapter shows it in its 80 x 25 text mode:
// 640 x 400 pixels, 8 x 16 glyphs, each attribute colour drawn in the colour register
// it selects. Blinking cells are drawn steady, in their foreground colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyph_font.h"
#include "text_screen.h"

constexpr int ShotWidth = ScreenColumns * GlyphWidth;  // 640
constexpr int ShotHeight = ScreenRows * GlyphHeight;   // 400

// Pixels row after row, three bytes (red, green, blue) each.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

RgbImage render_screenshot(const TextPage& page, const GlyphFont& font, const Palette& registers);

bool write_png(const std::string& path, const RgbImage& image, std::string& error);
