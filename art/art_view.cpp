// The art view's key loop and its screen: rows 1-24 are a window on the canvas,
// row 25 the status line; the info panel is drawn over the window. A canvas wider
// than 80 columns is drawn on the sized page too, as wide as the console has room for,
// and the page keeps the 80-column window a narrower terminal shows.
#include "art_view.h"

#include <algorithm>
#include <string_view>

#include "art_list.h"
#include "art_pixels.h"
#include "cp437.h"
#include "key_codes.h"
#include "text_screen.h"

namespace {

constexpr std::uint8_t StatusAttribute = 0x70; // black on light grey, as a pager's prompt
constexpr std::uint8_t PanelAttribute = 0x1F;  // white on blue
constexpr std::uint8_t PanelLabelAttribute = 0x1E;

// Where the view is drawn: the page, or the sized page.
struct ViewCells {
    TextCell* cells;
    int columns;
};

// The columns the view shows: the canvas's whole width where the console has room for
// it, else all the console has, and never fewer than the page's.
int shown_columns() { return std::max(ScreenColumns, std::min(ArtView.Piece.Canvas.Columns, console_columns())); }
int last_top() { return std::max(0, ArtView.Piece.Canvas.Rows - ArtViewRows); }
int last_left() { return std::max(0, ArtView.Piece.Canvas.Columns - shown_columns()); }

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

// The status line as wide as the view.
std::string status_line(int width)
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    const SauceInfo& sauce = ArtView.Piece.Sauce;
    const int bottom = std::min(ArtView.TopRow + ArtViewRows, canvas.Rows);
    std::string right = " rows " + std::to_string(ArtView.TopRow + 1) + "-" + std::to_string(bottom) + "/" +
                        std::to_string(canvas.Rows);
    if (canvas.Columns > width)
        right += " cols " + std::to_string(ArtView.LeftColumn + 1) + "-" +
                 std::to_string(ArtView.LeftColumn + width) + "/" + std::to_string(canvas.Columns);
    if (canvas.Cut) right += " cut";
    if (canvas.Font.Height > 0) right += " own font";
    right += ' ';
    right += std::to_string(static_cast<long long>(bottom) * 100 / canvas.Rows);
    right += "% ";
    std::string left(1, ' ');
    left += cp437_name(ArtView.Files[static_cast<std::size_t>(ArtView.FileIndex)]);
    if (ArtView.Files.size() > 1)
        left += " (" + std::to_string(ArtView.FileIndex + 1) + "/" + std::to_string(ArtView.Files.size()) + ")";
    if (!ArtView.Notice.empty()) {
        left += " \xB3 ";
        left += ArtView.Notice;
    } else if (!ArtView.ReadError.empty()) {
        left += " \xB3 ";
        left += ArtView.ReadError;
    } else if (!canvas.StoppedAt.empty()) {
        left += " \xB3 stopped at ";
        left += canvas.StoppedAt;
    } else if (sauce.Present && (!sauce.Title.empty() || !sauce.Author.empty())) {
        left += " \xB3 ";
        left += sauce.Title.empty() ? std::string("untitled") : sauce.Title;
        if (!sauce.Author.empty()) {
            left += " by ";
            left += sauce.Author;
        }
    }
    const auto columns = static_cast<std::size_t>(width);
    const std::size_t room = columns - std::min(right.size(), columns);
    if (left.size() > room) left = left.substr(0, room - 1) + "\xAF"; // cut short: »
    return left + std::string(room - left.size(), ' ') + right;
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
    lines.push_back({"Format", std::string(art_format_name(ArtView.Piece.Format))});
    lines.push_back({"Canvas", std::to_string(canvas.Columns) + " x " + std::to_string(canvas.Rows) +
                                   (canvas.Cut ? " (cut)" : "")});
    if (canvas.Font.Height > 0)
        lines.push_back({"Own font", "8 x " + std::to_string(canvas.Font.Height) + ", " +
                                         std::to_string(canvas.Font.Glyphs) + " glyphs (the terminal shows CP437's)"});
    if (!canvas.StoppedAt.empty()) lines.push_back({"Stopped", canvas.StoppedAt});
    if (!sauce.Comments.empty()) {
        lines.push_back({"", ""});
        lines.push_back({"Comments", ""});
    }
    constexpr int Width = 70, Label = 10;
    const int left = (view.columns - Width) / 2 + 1;
    const int room = ArtViewRows - 2 - static_cast<int>(lines.size());
    const int shown_comments = std::min(static_cast<int>(sauce.Comments.size()), std::max(room, 0));
    const int height = static_cast<int>(lines.size()) + shown_comments + 2;
    const int top = std::max(1, (ArtViewRows - height) / 2 + 1);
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

void draw_view(ViewCells view)
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    for (int row = 0; row < ArtViewRows; ++row) {
        const int source_row = ArtView.TopRow + row;
        for (int column = 0; column < view.columns; ++column) {
            const int source_column = ArtView.LeftColumn + column;
            // Under the pixels, blank cells: nothing of the text shows through.
            view.cells[row * view.columns + column] = ArtView.Pixels ? TextCell{32, 0}
                                                      : source_row < canvas.Rows && source_column < canvas.Columns
                                                          ? canvas_cell(canvas, source_row, source_column)
                                                          : TextCell{32, 7};
        }
    }
    if (ArtView.InfoShown) draw_info_panel(view);
    if (ArtList.Shown) draw_art_list(view.cells, view.columns);
    put_text(view, 1, ScreenRows, status_line(view.columns), StatusAttribute, view.columns);
}

// Row 25 of the page and of the sized page left blank.
void clear_status_row()
{
    put_text(ViewCells{Screen.Page.data(), ScreenColumns}, 1, ScreenRows, "", 7, ScreenColumns);
    if (Screen.Sized.Columns > 0)
        put_text(ViewCells{Screen.Sized.Cells.data(), Screen.Sized.Columns}, 1, ScreenRows, "", 7, Screen.Sized.Columns);
}

void scroll_to(int top, int left)
{
    ArtView.TopRow = std::clamp(top, 0, last_top());
    ArtView.LeftColumn = std::clamp(left, 0, last_left());
}

// P: the pixels on, where the terminal has a protocol for them, or off again.
void toggle_pixels()
{
    if (ArtView.Pixels) {
        ArtView.Pixels = false;
        console().show_pixels(Screen, {});
        return;
    }
    const PixelSupport support = console().pixel_support();
    if (support.protocol == PixelProtocol::none)
        ArtView.Notice = "no pixels: " + support.why_not;
    else
        ArtView.Pixels = true;
}

} // namespace

void open_art_file(int index)
{
    ArtView.FileIndex = index;
    ArtView.ReadError.clear();
    ArtView.TopRow = ArtView.LeftColumn = 0;
    ArtView.InfoShown = false;
    const auto at = static_cast<std::size_t>(index);
    const std::string& name = ArtView.Files[at];
    load_art_entry(at < ArtView.Entries.size() ? ArtView.Entries[at] : ArtEntry{name, name, nullptr, -1, ""},
                   ArtView.Piece, ArtView.ReadError);
}

void draw_art_view()
{
    Screen.IceColours = ArtView.Piece.Canvas.IceColours;
    // The console may have grown since the last key: the window stays within the canvas.
    ArtView.LeftColumn = std::min(ArtView.LeftColumn, last_left());
    draw_view(ViewCells{Screen.Page.data(), ScreenColumns});
    const int columns = shown_columns();
    const int sized_columns = columns > ScreenColumns ? columns : 0;
    if (Screen.Sized.Columns != sized_columns) size_page(sized_columns, sized_columns > 0 ? ScreenRows : 0);
    if (sized_columns > 0) draw_view(ViewCells{Screen.Sized.Cells.data(), sized_columns});
}

void show_art_pixels()
{
    if (!ArtView.Pixels) return;
    const PixelSupport support = console().pixel_support();
    const int cell_width = 9;
    const PixelWindow window = pixel_window(ArtView.Piece.Canvas, ArtView.TopRow, ArtView.LeftColumn, support,
                                            std::max(ScreenColumns, console_columns()), ArtViewRows, cell_width);
    const PixelCanvas picture = draw_pixel_window(ArtView.Piece.Canvas, window, cell_width);
    console().show_pixels(Screen, support.protocol == PixelProtocol::kitty ? kitty_picture(picture, window)
                                                                           : sixel_picture(picture));
}

bool act_on_art_key(std::uint8_t character, std::uint8_t scan)
{
    ArtView.Notice.clear();
    if (ArtList.Shown) {
        if (const int picked = act_on_art_list_key(character, scan); picked >= 0) open_art_file(picked);
        return true;
    }
    if (ArtView.InfoShown) { // any key closes the panel
        ArtView.InfoShown = false;
        if (character == KeyRepaint) repaint_screen();
        return !(character == 'q' || character == 'Q');
    }
    const int top = ArtView.TopRow;
    const int left = ArtView.LeftColumn;
    const int files = static_cast<int>(ArtView.Files.size());
    if (character == 0) {
        switch (scan) {
        case ScanDown: scroll_to(top + 1, left); break;
        case ScanUp: scroll_to(top - 1, left); break;
        case ScanPageDown: scroll_to(top + ArtViewRows, left); break;
        case ScanPageUp: scroll_to(top - ArtViewRows, left); break;
        case ScanHome: scroll_to(0, left); break;
        case ScanEnd: scroll_to(last_top(), left); break;
        case ScanRight: scroll_to(top, left + SidewaysColumns); break;
        case ScanLeft: scroll_to(top, left - SidewaysColumns); break;
        }
        return true;
    }
    switch (character) {
    case 'j':
    case 'e':
    case KeyEnter: scroll_to(top + 1, left); break;
    case 'k':
    case 'y': scroll_to(top - 1, left); break;
    case ' ':
    case 'f': scroll_to(top + ArtViewRows, left); break;
    case 'b': scroll_to(top - ArtViewRows, left); break;
    case 'g':
    case '<': scroll_to(0, left); break;
    case 'G':
    case '>': scroll_to(last_top(), left); break;
    case 'h': scroll_to(top, left - SidewaysColumns); break;
    case 'l': open_art_list(ArtView.Entries, ArtView.Files, ArtView.FileIndex); break;
    case 'n':
        if (ArtView.FileIndex + 1 < files) open_art_file(ArtView.FileIndex + 1);
        break;
    case 'p':
        if (ArtView.FileIndex > 0) open_art_file(ArtView.FileIndex - 1);
        break;
    case 'i':
    case KeyTab: ArtView.InfoShown = true; break;
    case 'P': toggle_pixels(); break;
    case KeyRepaint: repaint_screen(); break; // after output of others, the terminal's state is unknown
    case 'q':
    case 'Q':
    case KeyEscape: return false;
    }
    return true;
}

void view_art_files(const std::vector<std::string>& files, bool pixels)
{
    ArtView = ArtViewState{};
    ArtList = ArtListState{};
    ArtView.Entries = art_entries(files);
    for (const ArtEntry& entry : ArtView.Entries) ArtView.Files.push_back(entry.Name);
    // The view takes the whole screen: a cleared page is drawn cell by cell, so blank
    // art is black even where the terminal's own background is another colour.
    clear_screen();
    set_cursor_visible(false);
    Screen.MouseWheel = true;
    open_art_file(0);
    if (pixels) toggle_pixels();
    for (;;) {
        // Keys pasted faster than the screen is drawn all act before it is drawn again.
        if (!typed_ahead()) {
            draw_art_view();
            show_art_pixels();
        }
        const std::uint8_t character = read_key();
        const std::uint8_t scan = character == 0 ? read_key() : 0;
        if (!act_on_art_key(character, scan)) break;
    }
    // The art stays above the shell prompt, which comes on the status line's row.
    ArtView.InfoShown = false;
    if (ArtView.Pixels) show_art_pixels();
    draw_art_view();
    clear_status_row();
    Screen.MouseWheel = false;
    goto_cell(1, ScreenRows);
    set_cursor_visible(true);
}
