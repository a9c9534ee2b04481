/*
 * Builds the help page from the key table, top to bottom. Each row is first added blank at the end
 * of the canvas, then written into, since put always works on the last row.
 */
#include "art_help.h"

#include <string_view>

#include "art_key_table.h"

namespace {

constexpr std::uint8_t TextAttribute = 0x07;
constexpr std::uint8_t HeadingAttribute = 0x0F;
constexpr std::uint8_t KeyAttribute = 0x0B;
constexpr int TextColumn = 2;
constexpr int KeyColumn = 4;
// Keys start at column 4, which leaves them 23 columns; the help text is put second and would
// cover anything longer.
constexpr int HelpColumn = 27;

void add_row(ArtCanvas& canvas)
{
    canvas.Cells.resize(canvas.Cells.size() + static_cast<std::size_t>(canvas.Columns), TextCell{32, TextAttribute});
    ++canvas.Rows;
}

void put(ArtCanvas& canvas, int column, std::string_view text, std::uint8_t attribute)
{
    // Needs at least one row: with none, the row number would be -1 and the index would wrap. Text
    // past the right edge is cut, not carried over.
    const std::size_t row_start = static_cast<std::size_t>(canvas.Rows - 1) * static_cast<std::size_t>(canvas.Columns);
    for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) < canvas.Columns; ++i)
        canvas.Cells[row_start + static_cast<std::size_t>(column) + i] =
            TextCell{static_cast<std::uint8_t>(text[i]), attribute};
}

} // namespace

void build_help_page(ArtCanvas& canvas)
{
    canvas = ArtCanvas{};
    add_row(canvas);
    put(canvas, TextColumn, "The art view's keys", HeadingAttribute);
    add_row(canvas);
    for (const ArtKeyEntry& entry : art_key_table()) {
        // A heading thus takes two rows, the second holding its text.
        if (entry.command == ArtCommand::heading) add_row(canvas); // a blank row above
        add_row(canvas);
        switch (entry.command) {
        case ArtCommand::heading: put(canvas, TextColumn, entry.help, HeadingAttribute); break;
        case ArtCommand::note: put(canvas, TextColumn, entry.help, TextAttribute); break;
        default:
            put(canvas, KeyColumn, entry.keys, KeyAttribute);
            put(canvas, HelpColumn, entry.help, TextAttribute);
        }
    }
}
