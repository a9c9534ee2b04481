/*
 * Finds typed text in a canvas's rows by comparing bytes through one of two lookup tables.
 * search_pattern picks the table and passes the typed bytes through it; row_matches and
 * search_canvas look each cell up in the same table, so a pattern's bytes and fold flag must stay
 * as a pair.
 */
#include "art_search.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cp437.h"

namespace {

// The small letter of a capital that code page 437 has both of (A-Z, the accented
// Latin capitals, the Greek ones), else the character itself.
char32_t small_letter(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 32;
    // U+00D7 is the multiplication sign amid the capitals; adding 32 would make it the division
    // sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    return c;
}

struct FoldTables {
    std::array<std::uint8_t, 256> exact{}; // blanks (0, 255) as spaces
    std::array<std::uint8_t, 256> folded{};
};

const FoldTables& fold_tables()
{
    static const FoldTables tables = [] {
        FoldTables t;
        for (int byte = 0; byte < 256; ++byte) {
            const auto b = static_cast<std::uint8_t>(byte);
            t.exact[byte] = byte == 0 || byte == 255 ? std::uint8_t{32} : b;
            // A small letter the code page lacks comes back negative, and the byte then keeps its
            // exact value.
            const int small = cp437_from_unicode(small_letter(cp437_screen_glyph(b)));
            t.folded[byte] = small >= 0 && small != 32 ? static_cast<std::uint8_t>(small) : t.exact[byte];
        }
        return t;
    }();
    return tables;
}

const std::array<std::uint8_t, 256>& table_of(const SearchPattern& pattern)
{
    return pattern.fold ? fold_tables().folded : fold_tables().exact;
}

// The first match at or after from_column, or -1.
int find_from(const ArtCanvas& canvas, int row, const SearchPattern& pattern, int from_column)
{
    const auto& table = table_of(pattern);
    const int length = static_cast<int>(pattern.bytes.size());
    // The pattern must not be empty here, as its first byte is read; both callers check that. The
    // loop's bound keeps a match from running into the next row's cells.
    const TextCell* cells = &canvas_cell(canvas, row, 0);
    const auto first = static_cast<std::uint8_t>(pattern.bytes[0]);
    for (int column = from_column; column + length <= canvas.Columns; ++column) {
        if (table[cells[column].character] != first) continue;
        int i = 1;
        while (i < length && table[cells[column + i].character] == static_cast<std::uint8_t>(pattern.bytes[static_cast<std::size_t>(i)]))
            ++i;
        if (i == length) return column;
    }
    return -1;
}

} // namespace

SearchPattern search_pattern(std::string_view typed)
{
    const FoldTables& tables = fold_tables();
    SearchPattern pattern;
    bool capital = false;
    for (const char c : typed) {
        const auto byte = static_cast<std::uint8_t>(c);
        // The tables differ only where folding changes a byte, so one such byte makes the whole
        // pattern exact: "ansi" finds "ANSI" too, "Ansi" only itself.
        capital = capital || tables.folded[byte] != tables.exact[byte];
    }
    pattern.fold = !capital;
    for (const char c : typed) pattern.bytes += static_cast<char>(table_of(pattern)[static_cast<std::uint8_t>(c)]);
    return pattern;
}

std::vector<RowMatch> row_matches(const ArtCanvas& canvas, int row, const SearchPattern& pattern)
{
    std::vector<RowMatch> matches;
    if (pattern.bytes.empty()) return matches;
    const int length = static_cast<int>(pattern.bytes.size());
    // Resuming past the match's end prevents overlaps: "aa" in "aaaa" gives columns 0 and 2.
    for (int column = find_from(canvas, row, pattern, 0); column >= 0;
         column = find_from(canvas, row, pattern, column + length))
        matches.push_back({column, length});
    return matches;
}

SearchResult search_canvas(const ArtCanvas& canvas, int rows, const SearchPattern& pattern, int start_row,
                           bool backward, int count)
{
    SearchResult result;
    rows = std::min(rows, canvas.Rows);
    if (pattern.bytes.empty() || rows <= 0) return result;
    const int step = backward ? -1 : 1;
    int row = start_row;
    // Each row is looked at once at most, so a count above the number of matching rows finds
    // nothing. With 10 rows and a start at 8, forward, the order is 8, 9, 0 and on to 7.
    for (int looked = 0; looked < rows; ++looked, row += step) {
        if (row >= rows || row < 0) { // on from the other end
            row = backward ? rows - 1 : 0;
            result.wrapped = true;
        }
        const int column = find_from(canvas, row, pattern, 0);
        if (column < 0 || --count > 0) continue;
        result.row = row;
        result.column = column;
        return result;
    }
    // A fresh result, since the search may already have set wrapped.
    return SearchResult{};
}
