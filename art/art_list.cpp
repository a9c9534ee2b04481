/*
 * Shows the files in a framed box over the art and lets the reader pick one. open_art_list fills
 * the shared ArtList, draw_art_list works out how many entries fit and paints them, and
 * act_on_art_list_key moves the choice or closes the box. The moves go through move_to, which
 * keeps the chosen entry inside both the list and the rows on show; those rows are counted anew at
 * each drawing.
 */
#include "art_list.h"

#include <algorithm>
#include <string>

#include "key_codes.h"

namespace {

constexpr std::uint8_t ListAttribute = 0x1F; // white on blue, as the info panel
// Attributes hold the background in the high half and the letter's colour in the low one: this is
// black on light grey, and the heading's 0x1E yellow on blue.
constexpr std::uint8_t HighlightAttribute = 0x70;
constexpr std::uint8_t HeadingAttribute = 0x1E;
constexpr int ListWidth = 78;
// Rows of the frame and the heading around the entries.
constexpr int FrameRows = 3;

// Where the list is drawn: the cells, and their 24-bit colours (or none), which the
// list's cells have none of.
struct ListCells {
    TextCell* cells;
    CellRgb* rgb;
    int columns;
};

// Writes exactly width cells unless the window's edge comes first, filling with blanks after the
// text. The row must lie inside the window, as only the columns are checked.
void put(ListCells view, int column, int row, const std::string& text, std::uint8_t attribute, int width)
{
    for (int i = 0; i < width && column + i < view.columns && column + i >= 0; ++i) {
        const auto c = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)])
                                                         : std::uint8_t{32};
        const int index = row * view.columns + column + i;
        // Bytes below 32 in a name or title show as a question mark.
        view.cells[index] = TextCell{c < 32 ? std::uint8_t{'?'} : c, attribute};
        // Clears the cell's 24-bit colour, so that none stays behind from the art beneath.
        if (view.rgb != nullptr) view.rgb[index] = CellRgb{};
    }
}

// The result is exactly width characters, which keeps the columns in line: "abcdef" at width 4
// becomes "abc»", while a text of just that width is left whole. The width must be at least 1.
std::string fitted(const std::string& text, std::size_t width)
{
    if (text.size() <= width) return text + std::string(width - text.size(), ' ');
    return text.substr(0, width - 1) + "\xAF"; // cut short: »
}

// Scrolls only as far as needed: with 20 rows from entry 0, moving to entry 20 makes the top 1. An
// empty list keeps the choice at 0.
void move_to(int index)
{
    const int count = static_cast<int>(ArtList.Names.size());
    ArtList.Index = std::clamp(index, 0, std::max(count - 1, 0));
    if (ArtList.Index < ArtList.Top) ArtList.Top = ArtList.Index;
    if (ArtList.Index >= ArtList.Top + ArtList.Rows) ArtList.Top = ArtList.Index - ArtList.Rows + 1;
}

} // namespace

void open_art_list(const std::vector<ArtEntry>& entries, const std::vector<std::string>& names, int current)
{
    ArtList = ArtListState{};
    ArtList.Shown = true;
    ArtList.Names = names;
    // There may be fewer entries than names; the rest get blank summaries, so one index serves
    // both lists when drawing.
    for (std::size_t k = 0; k < names.size(); ++k)
        ArtList.Summaries.push_back(k < entries.size() ? summarise_art_entry(entries[k]) : ArtEntrySummary{});
    move_to(current);
}

void draw_art_list(TextCell* cells, CellRgb* rgb, int columns, int rows)
{
    const ListCells view{cells, rgb, columns};
    // The entries that fit under the frame's top and heading and above its bottom, with
    // a row of the window left below it (20 on the 24-row window).
    ArtList.Rows = std::max(1, rows - FrameRows - 1);
    // The number of rows may have changed with the window, so the top is set again to keep the
    // choice in view.
    move_to(ArtList.Index);
    // In a window 80 wide the box is 78 cells from column 1, with 76 inside the frame.
    const int width = std::min(ListWidth, columns);
    const int left = std::max(0, (columns - width) / 2);
    const int inner = width - 2;
    put(view, left, 0, "\xC9" + std::string(inner, '\xCD') + "\xBB", ListAttribute, width);
    put(view, left + 2, 0, " " + std::to_string(ArtList.Names.size()) + " files ", ListAttribute, 12);
    const auto line = [&](int row, const std::string& text, std::uint8_t attribute) {
        put(view, left, row, "\xBA", ListAttribute, 1);
        put(view, left + 1, row, " " + fitted(text, static_cast<std::size_t>(inner - 2)) + " ", attribute, inner);
        put(view, left + width - 1, row, "\xBA", ListAttribute, 1);
    };
    // Uses the same widths as the entries below, and the two must change together. Of the 74 cells
    // for text, 63 go to the first three columns and their gaps, leaving 11 for the author.
    line(1, fitted("Name", 30) + " " + fitted("Format", 10) + " " + fitted("Title", 20) + " Author", HeadingAttribute);
    for (int k = 0; k < ArtList.Rows && 2 + k < rows; ++k) {
        const int index = ArtList.Top + k;
        std::string text;
        // Rows past the last name are drawn blank, so the box keeps its height with few files.
        if (index < static_cast<int>(ArtList.Names.size())) {
            const ArtEntrySummary& summary = ArtList.Summaries[static_cast<std::size_t>(index)];
            text = fitted(ArtList.Names[static_cast<std::size_t>(index)], 30) + " " + fitted(summary.Format, 10) + " " +
                   fitted(summary.Title, 20) + " " + summary.Author;
        }
        line(2 + k, text, index == ArtList.Index ? HighlightAttribute : ListAttribute);
    }
    // In a window too low for it the bottom edge is left out.
    if (ArtList.Rows + 2 < rows)
        put(view, left, ArtList.Rows + 2, "\xC8" + std::string(inner, '\xCD') + "\xBC", ListAttribute, width);
}

// Gives the index of the file picked, or -1 when none was, whether the list stays open or has
// closed.
int act_on_art_list_key(std::uint8_t character, std::uint8_t scan)
{
    const int index = ArtList.Index;
    if (character == 0) {
        switch (scan) {
        case ScanDown: move_to(index + 1); break;
        case ScanUp: move_to(index - 1); break;
        case ScanPageDown: move_to(index + ArtList.Rows); break;
        case ScanPageUp: move_to(index - ArtList.Rows); break;
        case ScanHome: move_to(0); break;
        case ScanEnd: move_to(static_cast<int>(ArtList.Names.size()) - 1); break;
        }
        return -1;
    }
    switch (character) {
    case 'j': move_to(index + 1); break;
    case 'k': move_to(index - 1); break;
    // The list must be closed before the pick is returned: the caller opens the file and types its
    // start keys, which would come back here while the list is shown.
    case KeyEnter: ArtList.Shown = false; return index;
    case KeyEscape:
    case 'q':
    case 'Q':
    case 'l': ArtList.Shown = false; break;
    }
    return -1;
}
