// The art view's key loop and its screen: every row but the last is a window on the
// canvas, the last the status line (or a prompt, or a message); the info panel is
// drawn over the window, matches of the last search highlighted in it. A canvas wider
// than 80 columns is drawn on the wide page too, as wide as the console has room for,
// and the page keeps the 80-column window a narrower terminal shows.
#include "art_view.h"

#include <algorithm>
#include <string_view>

#include "art_input.h"
#include "art_search.h"
#include "command_line.h"
#include "cp437.h"
#include "key_codes.h"
#include "text_screen.h"

namespace {

constexpr std::uint8_t StatusAttribute = 0x70; // black on light grey, as a pager's prompt
constexpr std::uint8_t MatchAttribute = 0x70;  // reversed, as less shows its matches
constexpr std::uint8_t PanelAttribute = 0x1F;  // white on blue
constexpr std::uint8_t PanelLabelAttribute = 0x1E;

// Where the view is drawn: the page, or the wide page.
struct ViewCells {
    TextCell* cells;
    int columns;
};

// The columns the view shows: the canvas's whole width where the console has room for
// it, else all the console has, and never fewer than the page's.
int shown_columns() { return std::max(ScreenColumns, std::min(ArtView.Piece.Canvas.Columns, console_columns())); }

// A file name (UTF-8, as the system gives it) in code page 437; a character the PC
// lacks shows as '?'.
std::string cp437_name(const std::string& name)
{
    std::string shown;
    for (std::size_t pos = 0; pos < name.size();) {
        const int byte = cp437_from_unicode(next_utf8(name, pos));
        shown += byte >= 32 ? static_cast<char>(byte) : '?';
    }
    return shown;
}

void put_text(ViewCells view, int column, int row, std::string_view text, std::uint8_t attribute, int width)
{
    for (int i = 0; i < width && column + i <= view.columns; ++i) {
        const auto c = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)])
                                                         : std::uint8_t{32};
        view.cells[(row - 1) * view.columns + column + i - 1] = TextCell{c == 0 ? std::uint8_t{32} : c, attribute};
    }
}

// The status line's usual text: the file, its title and author, the rows shown.
std::string status_text(int width)
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    const SauceInfo& sauce = ArtView.Piece.Sauce;
    const int bottom = std::min(ArtView.TopRow + view_rows(), canvas.Rows);
    std::string right = " rows " + std::to_string(ArtView.TopRow + 1) + "-" + std::to_string(bottom) + "/" +
                        std::to_string(canvas.Rows);
    if (canvas.Columns > width)
        right += " cols " + std::to_string(ArtView.LeftColumn + 1) + "-" +
                 std::to_string(ArtView.LeftColumn + width) + "/" + std::to_string(canvas.Columns);
    if (canvas.Cut) right += " cut";
    right += ' ';
    right += std::to_string(static_cast<long long>(bottom) * 100 / canvas.Rows);
    right += "% ";
    std::string left(1, ' ');
    if (ArtView.Help.Shown) {
        left += "The art view's keys \xB3 q goes back to the file";
    } else {
        const std::string& name = ArtView.Files[static_cast<std::size_t>(ArtView.FileIndex)];
        left += name == StandardInputOperand ? std::string("standard input") : cp437_name(name);
        if (ArtView.Files.size() > 1)
            left += " (" + std::to_string(ArtView.FileIndex + 1) + "/" + std::to_string(ArtView.Files.size()) + ")";
    }
    if (!ArtView.Message.empty()) {
        left = ' ' + ArtView.Message;
        if (ArtView.MessageAlone) right.clear();
    } else if (!ArtView.ReadError.empty()) {
        left += " \xB3 ";
        left += ArtView.ReadError;
    } else if (!ArtView.Help.Shown && sauce.Present && (!sauce.Title.empty() || !sauce.Author.empty())) {
        left += " \xB3 ";
        left += sauce.Title.empty() ? std::string("untitled") : sauce.Title;
        if (!sauce.Author.empty()) {
            left += " by ";
            left += sauce.Author;
        }
    }
    const auto columns = static_cast<std::size_t>(width);
    if (right.size() > columns) right.clear();
    const std::size_t room = columns - right.size();
    if (left.size() > room) left = left.substr(0, room - 1) + "\xAF"; // cut short: »
    return left + std::string(room - left.size(), ' ') + right;
}

// What the prompt shows: the pattern being typed, a prefix, or a count. The cursor
// stands after it; the text's start scrolls out of a narrow line.
std::string prompt_text()
{
    switch (ArtView.Prompt) {
    case ArtPrompt::search_forward: return ArtView.Count + "/" + ArtView.Typed;
    case ArtPrompt::search_back: return ArtView.Count + "?" + ArtView.Typed;
    case ArtPrompt::colon: return ArtView.Count + ":";
    case ArtPrompt::escape: return ArtView.Count + "ESC";
    case ArtPrompt::none: return ArtView.Count.empty() ? std::string() : ArtView.Count;
    }
    return {};
}

// "1995-06-14" from the record's CCYYMMDD, or the field as it is.
std::string shown_date(const std::string& date)
{
    const bool digits =
        date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) : date;
}

void draw_info_panel(ViewCells view)
{
    const SauceInfo& sauce = ArtView.Piece.Sauce;
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    std::vector<std::pair<std::string, std::string>> lines;
    if (!sauce.Present) {
        lines.push_back({"", "This file has no SAUCE record."});
    } else {
        lines.push_back({"Title", sauce.Title});
        lines.push_back({"Author", sauce.Author});
        lines.push_back({"Group", sauce.Group});
        lines.push_back({"Date", shown_date(sauce.Date)});
        lines.push_back({"Size", std::to_string(sauce.FileSize) + " bytes"});
        lines.push_back({"Type", sauce_type_name(sauce)});
        if (sauce_columns(sauce) > 0) lines.push_back({"Width", std::to_string(sauce_columns(sauce)) + " columns"});
        lines.push_back({"iCE", sauce_ice_colours(sauce) ? "on: bright backgrounds, no blink" : "off"});
        if (!sauce.FontName.empty()) lines.push_back({"Font", sauce.FontName});
    }
    lines.push_back({"Canvas", std::to_string(canvas.Columns) + " x " + std::to_string(canvas.Rows) +
                                   (canvas.Cut ? " (cut)" : "")});
    if (!sauce.Comments.empty()) {
        lines.push_back({"", ""});
        lines.push_back({"Comments", ""});
    }
    constexpr int Width = 70, Label = 10;
    const int left = (view.columns - Width) / 2 + 1;
    const int room = view_rows() - 2 - static_cast<int>(lines.size());
    const int shown_comments = std::min(static_cast<int>(sauce.Comments.size()), std::max(room, 0));
    const int height = static_cast<int>(lines.size()) + shown_comments + 2;
    const int top = std::max(1, (view_rows() - height) / 2 + 1);
    // A frame of double lines.
    put_text(view, left, top, "\xC9" + std::string(Width - 2, '\xCD') + "\xBB", PanelAttribute, Width);
    put_text(view, left + 2, top, " SAUCE ", PanelAttribute, 7);
    int row = top + 1;
    const auto frame_row = [&] {
        put_text(view, left, row, "\xBA", PanelAttribute, 1);
        put_text(view, left + 1, row, "", PanelAttribute, Width - 2);
        put_text(view, left + Width - 1, row, "\xBA", PanelAttribute, 1);
    };
    for (const auto& [label, value] : lines) {
        frame_row();
        put_text(view, left + 2, row, label, PanelLabelAttribute, Label);
        put_text(view, left + 2 + Label, row, value, PanelAttribute, Width - 4 - Label);
        ++row;
    }
    for (int i = 0; i < shown_comments; ++i) {
        frame_row();
        const bool last_fitting = i == shown_comments - 1 && shown_comments < static_cast<int>(sauce.Comments.size());
        const std::string text =
            last_fitting
                ? "... and " + std::to_string(sauce.Comments.size() - static_cast<std::size_t>(i)) + " more lines"
                : sauce.Comments[static_cast<std::size_t>(i)];
        put_text(view, left + 2, row, text, PanelAttribute, Width - 4);
        ++row;
    }
    put_text(view, left, row, "\xC8" + std::string(Width - 2, '\xCD') + "\xBC", PanelAttribute, Width);
}

// Matches of the last search in the shown rows, in the match colour.
void highlight_matches(ViewCells view)
{
    if (!ArtView.Search.Highlight || ArtView.Search.Pattern.empty()) return;
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    const SearchPattern pattern = search_pattern(ArtView.Search.Pattern);
    for (int row = 0; row < view_rows() && ArtView.TopRow + row < canvas.Rows; ++row)
        for (const RowMatch& match : row_matches(canvas, ArtView.TopRow + row, pattern))
            for (int column = match.column; column < match.column + match.length; ++column) {
                const int shown = column - ArtView.LeftColumn;
                if (shown >= 0 && shown < view.columns) view.cells[row * view.columns + shown].attribute = MatchAttribute;
            }
}

// The last row: the prompt being typed, or the status line.
void draw_status(ViewCells view)
{
    const int row = view_rows() + 1;
    const std::string prompt = prompt_text();
    if (prompt.empty()) {
        put_text(view, 1, row, status_text(view.columns), StatusAttribute, view.columns);
        return;
    }
    const std::size_t room = static_cast<std::size_t>(view.columns - 1);
    const std::string shown = prompt.size() > room ? prompt.substr(prompt.size() - room) : prompt;
    put_text(view, 1, row, shown, 7, view.columns);
}

void draw_view(ViewCells view)
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    for (int row = 0; row < view_rows(); ++row) {
        const int source_row = ArtView.TopRow + row;
        for (int column = 0; column < view.columns; ++column) {
            const int source_column = ArtView.LeftColumn + column;
            view.cells[row * view.columns + column] = source_row < canvas.Rows && source_column < canvas.Columns
                                                          ? canvas_cell(canvas, source_row, source_column)
                                                          : TextCell{32, 7};
        }
    }
    highlight_matches(view);
    if (ArtView.InfoShown) draw_info_panel(view);
    draw_status(view);
}

// The status row of the page and of the wide page left blank.
void clear_status_row()
{
    put_text(ViewCells{Screen.Page.data(), ScreenColumns}, 1, view_rows() + 1, "", 7, ScreenColumns);
    if (Screen.WideColumns > 0)
        put_text(ViewCells{Screen.WidePage.data(), Screen.WideColumns}, 1, view_rows() + 1, "", 7, Screen.WideColumns);
}

// The keys of the start command (+N, +G, +/text) on a file just opened: a number
// alone goes to that row, a search typed is run.
void type_start_keys()
{
    std::string keys = ArtView.StartKeys;
    if (keys.empty()) return;
    if (std::all_of(keys.begin(), keys.end(), [](char c) { return c >= '0' && c <= '9'; })) keys += 'g';
    for (const char key : keys) act_on_art_key(static_cast<std::uint8_t>(key), 0);
    if (ArtView.Prompt != ArtPrompt::none) act_on_art_key(KeyEnter, 0);
    ArtView.Prompt = ArtPrompt::none;
    ArtView.Count.clear();
}

} // namespace

int view_rows() { return ScreenRows - 1; }
int view_columns() { return shown_columns(); }
int last_top() { return std::max(0, ArtView.Piece.Canvas.Rows - view_rows()); }
int last_left() { return std::max(0, ArtView.Piece.Canvas.Columns - shown_columns()); }

void scroll_to(int top, int left)
{
    ArtView.TopRow = std::clamp(top, 0, last_top());
    ArtView.LeftColumn = std::clamp(left, 0, last_left());
}

void open_art_file(int index)
{
    ArtView.FileIndex = index;
    ArtView.ReadError.clear();
    ArtView.TopRow = ArtView.LeftColumn = 0;
    ArtView.InfoShown = false;
    ArtView.Search.MatchRow = -1;
    if (!read_named_art(ArtView.Files[static_cast<std::size_t>(index)], ArtView.Piece, ArtView.ReadError)) {
        ArtView.Piece = ArtPiece{};
        read_art_bytes({}, ArtView.Piece);
    }
    type_start_keys();
}

void draw_art_view()
{
    Screen.IceColours = ArtView.Piece.Canvas.IceColours;
    // The console may have grown since the last key: the window stays within the canvas.
    ArtView.LeftColumn = std::min(ArtView.LeftColumn, last_left());
    draw_view(ViewCells{Screen.Page.data(), ScreenColumns});
    const int columns = shown_columns();
    Screen.WideColumns = columns > ScreenColumns ? columns : 0;
    Screen.WidePage.resize(static_cast<std::size_t>(Screen.WideColumns * ScreenRows));
    if (Screen.WideColumns > 0) draw_view(ViewCells{Screen.WidePage.data(), Screen.WideColumns});
    // The cursor stands after a prompt's text, as the user types it.
    const bool prompting = !prompt_text().empty();
    set_cursor_visible(prompting);
    if (prompting)
        goto_cell(std::min(static_cast<int>(prompt_text().size()) + 1, ScreenColumns), view_rows() + 1);
}

void view_art_files(const std::vector<std::string>& files, const std::string& start_command)
{
    ArtView = ArtViewState{};
    ArtView.Files = files;
    ArtView.StartKeys = start_command;
    // The view takes the whole screen: a cleared page is drawn cell by cell, so blank
    // art is black even where the terminal's own background is another colour.
    clear_screen();
    set_cursor_visible(false);
    Screen.MouseWheel = true;
    open_art_file(0);
    for (;;) {
        // Keys pasted faster than the screen is drawn all act before it is drawn again.
        if (!typed_ahead()) draw_art_view();
        const std::uint8_t character = read_key();
        const std::uint8_t scan = character == 0 ? read_key() : 0;
        // ESC ( and the like come as one sequence: the key after the Escape is there.
        const bool typed_together = character == KeyEscape && key_waiting();
        if (!act_on_art_key(character, scan, typed_together)) break;
    }
    // The art stays above the shell prompt, which comes on the status line's row.
    ArtView.InfoShown = false;
    ArtView.Message.clear();
    ArtView.Prompt = ArtPrompt::none;
    ArtView.Count.clear();
    draw_art_view();
    clear_status_row();
    Screen.MouseWheel = false;
    goto_cell(1, view_rows() + 1);
    set_cursor_visible(true);
}
