/*
 * Turns the text of a hex font into 16 pixel rows for each of the 256 screen bytes, matched by the
 * Unicode character a byte is shown as. The file is read whole and split into lines; a line whose
 * character is in use is checked and copied to every byte that shows it. Parsing stops at the
 * first bad line with its number in the error, and a last pass reports a byte left without a
 * glyph.
 */
#include "glyph_font.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "cp437.h"

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool parse_hex(std::string_view digits, std::uint32_t& value)
{
    // Eight digits are 32 bits, so value cannot overflow; refusing empty text makes a line that
    // starts with ':' fail.
    if (digits.empty() || digits.size() > 8) return false;
    value = 0;
    for (char c : digits) {
        const int digit = hex_digit(c);
        if (digit < 0) return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

std::string unicode_name(char32_t character)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string name = "U+";
    // Takes four bits at a time from the top: 0x2588 gives 2, 5, 8, 8.
    for (int shift = 12; shift >= 0; shift -= 4) name += Hex[(static_cast<std::uint32_t>(character) >> shift) & 15];
    return name;
}

} // namespace

bool parse_hex_font(std::string_view text, GlyphFont& font, std::string& error)
{
    // Only the glyphs of the 256 characters are kept; Unifont has some 60000 more.
    std::unordered_map<char32_t, int> wanted;
    for (int byte = 255; byte >= 0; --byte) wanted[cp437_screen_glyph(static_cast<std::uint8_t>(byte))] = byte;
    std::array<bool, 256> found{};
    int line_number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed runs to the end of the text; start then lies one past it
        // and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        std::uint32_t code = 0;
        if (colon == std::string_view::npos || !parse_hex(line.substr(0, colon), code)) {
            error = "line " + std::to_string(line_number) + ": not a glyph line";
            return false;
        }
        const auto match = wanted.find(static_cast<char32_t>(code));
        // Skipped before the length check, so wider glyphs do no harm as long as no screen byte
        // needs them.
        if (match == wanted.end()) continue;
        const std::string_view bits = line.substr(colon + 1);
        if (bits.size() != 2 * GlyphHeight) {
            error = "line " + std::to_string(line_number) + ": the glyph of " + unicode_name(match->first) +
                    " is not 8 x 16 pixels";
            return false;
        }
        std::array<std::uint8_t, GlyphHeight> rows{};
        for (int row = 0; row < GlyphHeight; ++row) {
            std::uint32_t value = 0;
            // Two digits make a row, top row first: 18 is binary 00011000, ink in the fourth and
            // fifth pixels from the left.
            if (!parse_hex(bits.substr(static_cast<std::size_t>(row) * 2, 2), value)) {
                error = "line " + std::to_string(line_number) + ": not a hex digit";
                return false;
            }
            rows[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(value);
        }
        // Several bytes share a glyph (0, 32 and 255 are all blank).
        for (int byte = 0; byte < 256; ++byte) {
            if (cp437_screen_glyph(static_cast<std::uint8_t>(byte)) == static_cast<char32_t>(code)) {
                // Stored while lines are still being read, so a later line for the same character
                // replaces an earlier one, and a failed parse can leave the font partly filled.
                font.Rows[static_cast<std::size_t>(byte)] = rows;
                found[static_cast<std::size_t>(byte)] = true;
            }
        }
    }
    for (int byte = 0; byte < 256; ++byte) {
        if (!found[static_cast<std::size_t>(byte)]) {
            error = "no glyph for character " + std::to_string(byte) + " (" +
                    unicode_name(cp437_screen_glyph(static_cast<std::uint8_t>(byte))) + ")";
            return false;
        }
    }
    return true;
}

bool load_hex_font(const std::string& path, GlyphFont& font, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + path;
        return false;
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    if (!parse_hex_font(text, font, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
