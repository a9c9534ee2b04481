// The 8 x 16 glyphs of the 256 code page 437 characters, taken from a GNU Unifont
// .hex file (Debian's unifont package) by each character's Unicode glyph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;

// Row r of glyph b is Rows[b][r], its leftmost pixel in bit 7.
struct GlyphFont {
    std::array<std::array<std::uint8_t, GlyphHeight>, 256> Rows{};
};

// Where Debian installs the font.
constexpr std::string_view DefaultFontPath = "/usr/share/unifont/unifont.hex";

// Reads the glyphs from the text of a .hex file ("XXXX:" and 32 hex digits a line).
// Fails with a one-line reason when a line is malformed or a glyph is missing or
// not 8 pixels wide.
bool parse_hex_font(std::string_view text, GlyphFont& font, std::string& error);
bool load_hex_font(const std::string& path, GlyphFont& font, std::string& error);
