#include "art_screen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "art_list.h"
#include "art_search.h"
#include "art_view_state.h"
#include "command_line.h"
#include "cp437.h"
#include "vga_faces.h"

namespace {

constexpr std::uint8_t StatusAttribute = 0x70; // black on light grey, as a pager's prompt
constexpr std::uint8_t MatchAttribute = 0x70;  // reversed, as less shows its matches
constexpr std::uint8_t PanelAttribute = 0x1F;  // white on blue
constexpr std::uint8_t PanelLabelAttribute = 0x1E;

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

std::size_t cell_index(ViewCells view, int column, int row)
{
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(view.columns) +
           static_cast<std::size_t>(column - 1);
}

// Text from a 1-based column on, padded with blanks to width, cut at the view's edges.
void put_text(ViewCells view, int column, int row, std::string_view text, std::uint8_t attribute, int width)
{
    if (row < 1 || row > view.rows) return;
    for (int i = 0; i < width && column + i <= view.columns; ++i) {
        if (column + i < 1) continue;
        const auto c = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)])
                                                         : std::uint8_t{32};
        const std::size_t index = cell_index(view, column + i, row);
        view.cells[index] = TextCell{c == 0 ? std::uint8_t{32} : c, attribute};
        if (view.rgb != nullptr) view.rgb[index] = CellRgb{};
    }
}

// The status line's usual text: the file, its title and author, the rows shown. The
// right part goes short, then goes, on a narrow line, so that the name keeps room.
std::string status_text(int width, int window_rows)
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    const SauceInfo& sauce = ArtView.Piece.Sauce;
    const int rows = shown_canvas_rows();
    const int bottom = std::min(ArtView.TopRow + window_rows, rows);
    std::string right = " rows " + std::to_string(ArtView.TopRow + 1) + "-" + std::to_string(bottom) + "/" +
                        std::to_string(rows);
    if (canvas.Columns > width)
        right += " cols " + std::to_string(ArtView.LeftColumn + 1) + "-" +
                 std::to_string(ArtView.LeftColumn + width) + "/" + std::to_string(canvas.Columns);
    if (canvas.Cut) right += " cut";
    if (canvas.Font.Height > 0) right += " own font";
    // While the file is read, how far the reading has come instead.
    const long long part = ArtView.Loading ? static_cast<long long>(ArtView.Load.Offset)
                                           : static_cast<long long>(bottom);
    const long long whole = ArtView.Loading ? static_cast<long long>(std::max<std::uint64_t>(ArtView.Load.TextEnd, 1))
                                            : static_cast<long long>(std::max(rows, 1));
    const std::string per_cent = ArtView.Arriving && ArtView.Loading
                                     ? std::string(" reading ")
                                     : std::string(ArtView.Loading ? " reading " : " ") +
                                           std::to_string(part * 100 / whole) + "% ";
    right += per_cent;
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
    } else if (!canvas.StoppedAt.empty()) {
        left += " \xB3 stopped at ";
        left += canvas.StoppedAt;
    } else if (!ArtView.Help.Shown && sauce.Present && (!sauce.Title.empty() || !sauce.Author.empty())) {
        left += " \xB3 ";
        left += sauce.Title.empty() ? std::string("untitled") : sauce.Title;
        if (!sauce.Author.empty()) {
            left += " by ";
            left += sauce.Author;
        }
    }
    const auto columns = static_cast<std::size_t>(width);
    constexpr std::size_t NameRoom = 12;
    if (right.size() + NameRoom > columns) right = right.empty() ? right : per_cent;
    if (right.size() + NameRoom > columns) right.clear();
    const std::size_t room = columns - right.size();
    if (left.size() > room) left = left.substr(0, room - 1) + "\xAF"; // cut short: »
    return left + std::string(room - left.size(), ' ') + right;
}

} // namespace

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

namespace {

// "1995-06-14" from the record's CCYYMMDD, or the field as it is.
std::string shown_date(const std::string& date)
{
    const bool digits =
        date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) : date;
}

// The font the record names, and what pictures draw it in when we have no copy of it.
std::string font_line(const ArtCanvas& canvas, const std::string& name)
{
    if (canvas.Font.Height == 0 && vga_face_named(canvas.FontName) == nullptr)
        return name + " (not at hand: pictures use IBM VGA)";
    return name;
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
        if (!sauce.FontName.empty()) lines.push_back({"Font", font_line(canvas, sauce.FontName)});
    }
    lines.push_back({"Format", std::string(art_format_name(ArtView.Piece.Format))});
    lines.push_back({"Canvas", std::to_string(canvas.Columns) + " x " + std::to_string(shown_canvas_rows()) +
                                   (canvas.Cut ? " (cut)" : "") + (ArtView.Loading ? " so far, being read" : "")});
    if (canvas.Font.Height > 0)
        lines.push_back({"Own font", "8 x " + std::to_string(canvas.Font.Height) + ", " +
                                         std::to_string(canvas.Font.Glyphs) + " glyphs (the terminal shows CP437's)"});
    if (!canvas.StoppedAt.empty()) lines.push_back({"Stopped", canvas.StoppedAt});
    if (!sauce.Comments.empty()) {
        lines.push_back({"", ""});
        lines.push_back({"Comments", ""});
    }
    // As wide as the view has room for, up to 70 columns; rows that do not fit the
    // window are left off at its bottom.
    const int Width = std::min(70, view.columns), Label = 10;
    const int window_rows = view.rows - 1;
    const int left = (view.columns - Width) / 2 + 1;
    const int room = window_rows - 2 - static_cast<int>(lines.size());
    const int shown_comments = std::min(static_cast<int>(sauce.Comments.size()), std::max(room, 0));
    const int height = static_cast<int>(lines.size()) + shown_comments + 2;
    const int top = std::max(1, (window_rows - height) / 2 + 1);
    const ViewCells window{view.cells, view.rgb, view.columns, window_rows};
    view = window;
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
    for (int row = 0; row < view.rows - 1 && ArtView.TopRow + row < shown_canvas_rows(); ++row)
        for (const RowMatch& match : row_matches(canvas, ArtView.TopRow + row, pattern))
            for (int column = match.column; column < match.column + match.length; ++column) {
                const int shown = column - ArtView.LeftColumn;
                if (shown < 0 || shown >= view.columns) continue;
                const std::size_t index = cell_index(view, shown + 1, row + 1);
                view.cells[index].attribute = MatchAttribute;
                if (view.rgb != nullptr) view.rgb[index] = CellRgb{};
            }
}

// The last row: the prompt being typed, or the status line.
void draw_status(ViewCells view)
{
    const int row = view.rows;
    const std::string prompt = prompt_text();
    if (prompt.empty()) {
        put_text(view, 1, row, status_text(view.columns, view.rows - 1), StatusAttribute, view.columns);
        return;
    }
    const std::size_t room = static_cast<std::size_t>(view.columns - 1);
    const std::string shown = prompt.size() > room ? prompt.substr(prompt.size() - room) : prompt;
    put_text(view, 1, row, shown, 7, view.columns);
}

// A cell's 24-bit colours as the canvas shows them: those it gives, and where it gives
// none, the colours of the canvas's own palette (a terminal knows only the VGA's).
CellRgb shown_rgb(const ArtCanvas& canvas, bool own_palette, int row, int column)
{
    CellRgb rgb = canvas_rgb(canvas, row, column);
    if (!own_palette) return rgb;
    const std::uint8_t attribute = canvas_cell(canvas, row, column).attribute;
    const int foreground = attribute & (canvas.Font.Glyphs == 512 ? 7 : 15);
    const int background = (attribute >> 4) & (canvas.IceColours ? 15 : 7);
    if ((rgb.foreground & RgbGiven) == 0) rgb.foreground = RgbGiven | canvas.Palette[static_cast<std::size_t>(foreground)];
    if ((rgb.background & RgbGiven) == 0) rgb.background = RgbGiven | canvas.Palette[static_cast<std::size_t>(background)];
    return rgb;
}

// The window's cells from the canvas, blank beyond its edges; its 24-bit colours too.
void draw_window(ViewCells view)
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    const bool own_palette = canvas.Palette != vga_art_palette();
    const int rows = shown_canvas_rows();
    for (int row = 0; row < view.rows - 1; ++row) {
        const int source_row = ArtView.TopRow + row;
        for (int column = 0; column < view.columns; ++column) {
            const int source_column = ArtView.LeftColumn + column;
            // Under the pixels, blank cells: nothing of the text shows through.
            const bool inside = !ArtView.Pixels && source_row < rows && source_column < canvas.Columns;
            const std::size_t index = cell_index(view, column + 1, row + 1);
            view.cells[index] = inside ? canvas_cell(canvas, source_row, source_column)
                                       : TextCell{32, static_cast<std::uint8_t>(ArtView.Pixels ? 0 : 7)};
            if (view.rgb != nullptr)
                view.rgb[index] = inside ? shown_rgb(canvas, own_palette, source_row, source_column) : CellRgb{};
        }
    }
}

// The font the window shows the file in: its own, else the face its SAUCE record
// names where that is not the VGA's own (a terminal shows the glyphs as its own; the
// palette goes with the cells' colours).
void set_own_look(const ArtCanvas& canvas, SizedLook& look)
{
    look = SizedLook{};
    if (canvas.Font.Height > 0) {
        look.FontGlyphs = canvas.Font.Glyphs;
        look.FontHeight = canvas.Font.Height;
        look.FontLines = canvas.Font.Lines;
        return;
    }
    const VgaFace* face = vga_face_named(canvas.FontName);
    if (face == nullptr || face == &vga_face()) return;
    const TextFont& font = face->Font;
    look.FontGlyphs = font.Glyphs;
    look.FontHeight = font.Height;
    look.FontLines.assign(font.Lines, font.Lines + static_cast<std::ptrdiff_t>(font.Height) * font.Glyphs);
}

// The scan lines of a glyph in the font the file is shown in, where a display draws
// pixels: its own font's, the named face's, or the VGA's 16.
int shown_font_height(const ArtCanvas& canvas)
{
    if (canvas.Font.Height > 0) return canvas.Font.Height;
    const VgaFace* face = vga_face_named(canvas.FontName);
    return face != nullptr ? face->Font.Height : vga_face().Font.Height;
}

} // namespace

void draw_view(ViewCells view)
{
    draw_window(view);
    highlight_matches(view);
    if (ArtView.InfoShown) draw_info_panel(view);
    if (ArtList.Shown) draw_art_list(view.cells, view.rgb, view.columns, view.rows - 1);
    draw_status(view);
}

void clear_last_row(ViewCells view) { put_text(view, 1, view.rows, "", 7, view.columns); }

void put_view_text(ViewCells view, int column, int row, std::string_view text, std::uint8_t attribute, int width)
{
    put_text(view, column, row, text, attribute, width);
}

int screen_columns() { return std::max(console_columns(), ArtViewMinimum.Columns); }
int screen_rows()
{
    return std::max(console_rows_in_font(shown_font_height(ArtView.Piece.Canvas)), ArtViewMinimum.Rows);
}

void draw_art_view()
{
    Screen.IceColours = ArtView.Piece.Canvas.IceColours;
    // The console may have grown since the last key: the window stays within the canvas.
    const int rows_shown = shown_canvas_rows();
    ArtView.TopRow = std::clamp(ArtView.TopRow, 0, std::max(0, rows_shown - (screen_rows() - 1)));
    ArtView.LeftColumn = std::clamp(ArtView.LeftColumn, 0, std::max(0, ArtView.Piece.Canvas.Columns - screen_columns()));
    draw_view(ViewCells{Screen.Page.data(), nullptr, ScreenColumns, ScreenRows});
    const int columns = screen_columns();
    const int rows = screen_rows();
    if (Screen.Sized.Columns != columns || Screen.Sized.Rows != rows) size_page(columns, rows);
    // The canvas's 24-bit colours, and the colours of a palette of its own, go on the
    // page's plane, which the console shows at the terminal's depth.
    const bool rgb = !ArtView.Piece.Canvas.Rgb.empty() || ArtView.Piece.Canvas.Palette != vga_art_palette();
    if (rgb) Screen.Sized.Rgb.resize(Screen.Sized.Cells.size());
    else Screen.Sized.Rgb.clear();
    draw_view(ViewCells{Screen.Sized.Cells.data(), rgb ? Screen.Sized.Rgb.data() : nullptr, columns, rows});
    set_own_look(ArtView.Piece.Canvas, Screen.Sized.Look);
    // The cursor stands after a prompt's text, as the user types it.
    const int prompt_length = static_cast<int>(prompt_text().size());
    set_cursor_visible(prompt_length > 0);
    if (prompt_length > 0) goto_cell(std::min(prompt_length + 1, columns), rows);
}

