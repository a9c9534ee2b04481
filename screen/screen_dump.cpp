/*
 * Turns a text page into a dump and back. Writing makes two passes over the cells, characters
 * first and attributes second, at full width. Reading splits the text into lines, checks their
 * number, then fills the page in the same two passes, stopping at the first bad line with a reason
 * in error.
 */
#include "screen_dump.h"

#include <vector>

#include "cp437.h"

std::string dump_page(const TextPage& page)
{
    std::string out;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int column = 0; column < ScreenColumns; ++column)
            append_utf8(out, cp437_dump_glyph(page[row * ScreenColumns + column].character));
        out += '\n';
    }
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int row = 0; row < ScreenRows; ++row) {
        for (int column = 0; column < ScreenColumns; ++column) {
            const std::uint8_t attribute = page[row * ScreenColumns + column].attribute;
            // High digit first: attribute 31 is written as 1F.
            out += Hex[attribute >> 4];
            out += Hex[attribute & 15];
        }
        out += '\n';
    }
    return out;
}

namespace {

// Takes either letter case, though dumps are written in capitals; -1 marks anything else.
int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

bool parse_page_dump(std::string_view text, TextPage& page, std::string& error)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline adds no empty line, but blank lines in between count.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() != 2 * ScreenRows) {
        error = "expected 25 glyph lines and 25 attribute lines, found " + std::to_string(lines.size()) + " lines";
        return false;
    }
    // The page is untouched until here; a failure further down leaves it partly filled.
    page.fill(TextCell{32, 0});
    for (int row = 0; row < ScreenRows; ++row) {
        const std::string& line = lines[row];
        std::size_t pos = 0;
        // Counts bytes, not cells, as a glyph may take several; the column check stops an 81st
        // glyph from landing in the next row.
        for (int column = 0; pos < line.size(); ++column) {
            const char32_t glyph = next_utf8(line, pos);
            const int byte = cp437_from_dump_glyph(glyph);
            if (column >= ScreenColumns || byte < 0) {
                error = "glyph line " + std::to_string(row + 1) +
                        (column >= ScreenColumns ? ": more than 80 cells" : ": a character outside code page 437");
                return false;
            }
            page[row * ScreenColumns + column].character = static_cast<std::uint8_t>(byte);
        }
    }
    for (int row = 0; row < ScreenRows; ++row) {
        const std::string& line = lines[ScreenRows + row];
        // The even length guarantees that line[i + 1] below exists.
        if (line.size() > 2 * ScreenColumns || line.size() % 2 != 0) {
            error = "attribute line " + std::to_string(row + 1) + ": not up to 80 pairs of hex digits";
            return false;
        }
        for (std::size_t i = 0; i < line.size(); i += 2) {
            const int high = hex_value(line[i]);
            const int low = hex_value(line[i + 1]);
            if (high < 0 || low < 0) {
                error = "attribute line " + std::to_string(row + 1) + ": not a hex digit";
                return false;
            }
            // With "1F" at i = 6, column 3 gets 1 * 16 + 15 = 31.
            page[row * ScreenColumns + static_cast<int>(i / 2)].attribute = static_cast<std::uint8_t>(high * 16 + low);
        }
    }
    return true;
}
