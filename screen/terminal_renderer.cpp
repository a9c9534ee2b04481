#include "terminal_renderer.h"

#include <algorithm>
#include <string_view>

#include "cp437.h"

namespace {

constexpr std::string_view ResetPen = "\x1b[0m";
constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view ClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view EraseToLineEnd = "\x1b[K";
// xterm mouse reporting of button presses (the wheel), in the SGR encoding.
constexpr std::string_view MouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1000l";

void append_cursor_position(std::string& out, int column, int row)
{
    out += "\x1b[";
    append_number(out, row);
    out += ';';
    append_number(out, column);
    out += 'H';
}

void append_hex(std::string& out, int value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += "0123456789abcdef"[(value >> shift) & 15];
}

// The Linux console's palette entries that differ from the registers' colours are set
// (ESC ] P n rrggbb; the string terminator after it is ignored by the console and ends
// the string for terminals that do not know the sequence).
void render_console_palette(TerminalView& view, const Palette& registers, std::string& out)
{
    for (int entry = 0; entry < 16; ++entry) {
        const Rgb wanted = register_colour(registers, AttributeRegister[sgr_order(entry)]);
        if (view.console_palette_known && view.console_palette[entry] == wanted) continue;
        out += "\x1b]P";
        append_hex(out, entry, 1);
        append_hex(out, wanted.red, 2);
        append_hex(out, wanted.green, 2);
        append_hex(out, wanted.blue, 2);
        out += "\x1b\\";
        view.console_palette[entry] = wanted;
    }
    view.console_palette_known = true;
}

using CellsShown = std::vector<ShownCell>; // the view's rows of its columns
const ShownCell UnknownCell{' ', Pen{UnknownColour, UnknownColour, false}};

// The cells the terminal is to show from its top-left: the sized page where it fits,
// else the page where that fits, else as much of the sized page (or the page) as fits.
struct ShownSource {
    const TextCell* cells = nullptr;
    const CellRgb* rgb = nullptr; // one beside each cell, or none
    int stride = ScreenColumns;   // the source's own columns
    int columns = ScreenColumns;  // shown
    int rows = ScreenRows;
};

ShownSource shown_source(const ScreenState& screen, TerminalSize size)
{
    const SizedPage& sized = screen.Sized;
    if (sized_page_shown(screen, size)) {
        const bool rgb = sized.Rgb.size() == sized.Cells.size();
        return ShownSource{sized.Cells.data(), rgb ? sized.Rgb.data() : nullptr, sized.Columns,
                           std::min(sized.Columns, size.columns), std::min(sized.Rows, size.rows)};
    }
    return ShownSource{screen.Page.data(), nullptr, ScreenColumns, std::min(ScreenColumns, size.columns),
                       std::min(ScreenRows, size.rows)};
}

// A 24-bit colour at the terminal's depth, remembered for the run of cells that share
// it (art gives whole stretches one colour; the nearest of 256 is a search).
class RgbColours {
public:
    RgbColours(ColourDepth depth, const Palette& registers, bool background)
        : depth_(depth), registers_(registers), background_(background)
    {
    }
    TerminalColour operator()(std::uint32_t rgb)
    {
        if (!known_ || rgb != last_rgb_) {
            last_rgb_ = rgb;
            last_ = rgb_terminal_colour(rgb, background_, depth_, registers_);
            known_ = true;
        }
        return last_;
    }

private:
    ColourDepth depth_;
    const Palette& registers_;
    bool background_;
    bool known_ = false;
    std::uint32_t last_rgb_ = 0;
    TerminalColour last_ = 0;
};

// What each cell of the source is to show, at the depth.
CellsShown wanted_cells(const ScreenState& screen, const ShownSource& source, ColourDepth depth)
{
    const AttributeColours colours = attribute_colours(screen.Registers, depth);
    RgbColours rgb_foreground(depth, screen.Registers, false);
    RgbColours rgb_background(depth, screen.Registers, true);
    // iCE colours: bit 7 is a bright background, where the terminal can show one.
    const bool bright_backgrounds = screen.IceColours && !eight_colours(depth);
    CellsShown wanted;
    wanted.reserve(static_cast<std::size_t>(source.columns * source.rows));
    for (int row = 0; row < source.rows; ++row) {
        for (int column = 0; column < source.columns; ++column) {
            const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(source.stride) +
                            static_cast<std::size_t>(column);
            const TextCell& cell = source.cells[at];
            const bool ice = screen.IceColours && (cell.attribute & 0x80) != 0;
            const int background = (cell.attribute >> 4) & (bright_backgrounds ? 15 : 7);
            Pen pen{colours.foreground[cell.attribute & 15],
                    background < 8 ? colours.background[background] : colours.foreground[background],
                    (cell.attribute & 0x80) != 0 && !ice};
            if (source.rgb != nullptr) {
                const CellRgb& rgb = source.rgb[at];
                if ((rgb.foreground & RgbGiven) != 0) pen.foreground = rgb_foreground(rgb.foreground);
                if ((rgb.background & RgbGiven) != 0) pen.background = rgb_background(rgb.background);
            }
            wanted.push_back(ShownCell{cell.character, pen});
        }
    }
    return wanted;
}

// The rows above the last (the file viewer's and the art view's window, beside their
// status line) are the ones that scroll as a block.
int scroll_rows(const TerminalView& view) { return view.rows - 1; }

std::uint64_t row_hash(const ShownCell* cells, int columns)
{
    std::uint64_t hash = 14695981039346656037u;
    for (int column = 0; column < columns; ++column) {
        const ShownCell& cell = cells[column];
        for (std::uint64_t part : {std::uint64_t{cell.character}, std::uint64_t{cell.pen.foreground},
                                   std::uint64_t{cell.pen.background}, std::uint64_t{cell.pen.blink}})
            hash = (hash ^ part) * 1099511628211u;
    }
    return hash;
}

// How many rows the terminal's scrolling rows should move (up when positive) so that
// more of them show what the page wants than where they stand; 0 when that does not pay.
int scroll_shift(const TerminalView& view, const CellsShown& wanted)
{
    const int rows = scroll_rows(view);
    if (rows < 2) return 0;
    std::vector<std::uint64_t> shown_rows(static_cast<std::size_t>(rows));
    std::vector<std::uint64_t> wanted_rows(static_cast<std::size_t>(rows));
    const int columns = view.columns;
    for (int row = 0; row < rows; ++row) {
        const auto first = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
        shown_rows[static_cast<std::size_t>(row)] = row_hash(&view.cells[first], columns);
        wanted_rows[static_cast<std::size_t>(row)] = row_hash(&wanted[first], columns);
    }
    const auto matching = [&](int shift) {
        int same = 0;
        for (int row = std::max(0, -shift); row < std::min(rows, rows - shift); ++row)
            if (wanted_rows[static_cast<std::size_t>(row)] == shown_rows[static_cast<std::size_t>(row + shift)]) ++same;
        return same;
    };
    const int in_place = matching(0);
    if (in_place >= rows - 1) return 0; // a row or less to write anyway
    int best_shift = 0;
    int best_rows = in_place;
    for (int shift = 1; shift < rows; ++shift) {
        for (const int signed_shift : {shift, -shift}) {
            const int same = matching(signed_shift);
            if (same > best_rows) {
                best_rows = same;
                best_shift = signed_shift;
            }
        }
    }
    return best_shift;
}

// Moves the scrolling rows of the terminal by the shift with a scroll region and index
// or reverse index (which every terminal has, the Linux console included), and the view
// with them. The rows brought in are blank in a colour the terminal chooses: they are
// marked unknown, so that they are written. On a terminal wider than the page the pen
// is reset first: a terminal fills those rows with the pen's background, and right of
// the page they are not written again.
void render_scroll(TerminalView& view, int shift, TerminalSize size, std::string& out)
{
    const int rows = scroll_rows(view);
    if (size.columns > view.columns) {
        out += ResetPen;
        view.pen_known = false;
    }
    out += "\x1b[1;";
    append_number(out, rows);
    out += 'r';
    if (shift > 0) {
        append_cursor_position(out, 1, rows);
        for (int i = 0; i < shift; ++i) out += "\x1b" "D";
    } else {
        out += "\x1b[1;1H";
        for (int i = 0; i < -shift; ++i) out += "\x1bM";
    }
    out += "\x1b[r";
    view.cursor_known = false;

    const int columns = view.columns;
    CellsShown moved = view.cells;
    for (int row = 0; row < rows; ++row) {
        const int from = row + shift;
        for (int column = 0; column < columns; ++column)
            moved[static_cast<std::size_t>(row * columns + column)] =
                from >= 0 && from < rows ? view.cells[static_cast<std::size_t>(from * columns + column)] : UnknownCell;
    }
    view.cells = std::move(moved);
}

// The view of a page of another size (a sized page shown or given up): the cells both
// have stay as they are, new ones are written, and those no longer part of the page are
// erased in the terminal's own colours, as everywhere outside the page.
void change_size(TerminalView& view, int columns, int rows, TerminalSize size, std::string& out)
{
    CellsShown cells(static_cast<std::size_t>(columns * rows), UnknownCell);
    const int kept_columns = std::min(columns, view.columns);
    for (int row = 0; row < std::min(rows, view.rows); ++row)
        std::copy_n(view.cells.begin() + row * view.columns, kept_columns, cells.begin() + row * columns);
    if (columns < view.columns || rows < view.rows) {
        out += ResetPen;
        view.pen_known = false;
        for (int row = 0; row < view.rows && row + 1 + view.row_offset <= size.rows; ++row) {
            if (row < rows && columns >= view.columns) continue;
            append_cursor_position(out, row < rows ? columns + 1 : 1, row + 1 + view.row_offset);
            out += EraseToLineEnd;
        }
        view.cursor_known = false;
    }
    view.cells = std::move(cells);
    view.columns = columns;
    view.rows = rows;
}

// The request broken at spaces into lines of the terminal's width (a word longer
// than that is cut), as many as it has rows.
std::vector<std::string> request_lines(const std::string& request, TerminalSize size)
{
    std::vector<std::string> lines;
    const auto width = static_cast<std::size_t>(std::max(size.columns, 1));
    std::size_t at = 0;
    while (at < request.size() && static_cast<int>(lines.size()) < std::max(size.rows, 1)) {
        std::size_t end = std::min(at + width, request.size());
        if (end < request.size()) {
            const std::size_t space = request.rfind(' ', end);
            if (space != std::string::npos && space > at) end = space;
        }
        lines.push_back(request.substr(at, end - at));
        at = end;
        while (at < request.size() && request[at] == ' ') ++at;
    }
    return lines;
}

void render_too_small(TerminalView& view, TerminalSize size, const ScreenMinimum& minimum, std::string& out)
{
    const std::string request = too_small_request(size, minimum);
    if (view.showing == TerminalView::Showing::too_small && view.request == request) return;
    out += ResetPen;
    out += ClearScreen;
    int row = 1;
    for (const std::string& line : request_lines(request, size)) {
        append_cursor_position(out, 1, row++);
        out += line;
    }
    view.showing = TerminalView::Showing::too_small;
    view.request = request;
    view.pen_known = false;
    view.cursor_known = false;
}

// The cursor last: shown at the page cursor, or hidden.
void render_cursor(TerminalView& view, const ScreenState& screen, std::string& out)
{
    if (!screen.CursorVisible) {
        if (!view.cursor_visible_known || view.cursor_visible) out += HideCursor;
        view.cursor_visible_known = true;
        view.cursor_visible = false;
        return;
    }
    if (!view.cursor_known || view.cursor_column != screen.CursorColumn || view.cursor_row != screen.CursorRow)
        append_cursor_position(out, screen.CursorColumn, screen.CursorRow + view.row_offset);
    view.cursor_known = true;
    view.cursor_column = screen.CursorColumn;
    view.cursor_row = screen.CursorRow;
    if (!view.cursor_visible_known || !view.cursor_visible) out += ShowCursor;
    view.cursor_visible_known = true;
    view.cursor_visible = true;
}

} // namespace

bool sized_page_shown(const ScreenState& screen, TerminalSize size)
{
    const SizedPage& sized = screen.Sized;
    const auto sized_cells = static_cast<std::size_t>(sized.Columns) * static_cast<std::size_t>(sized.Rows);
    const bool sized_set = sized.Columns > 0 && sized.Rows > 0 && sized.Cells.size() == sized_cells;
    const bool sized_fits = sized.Columns <= size.columns && sized.Rows <= size.rows;
    const bool page_fits = size.columns >= ScreenColumns && size.rows >= ScreenRows;
    return sized_set && (sized_fits || !page_fits);
}

const GlyphTable& utf8_glyphs()
{
    static const GlyphTable table = [] {
        GlyphTable utf8;
        for (int byte = 0; byte < 256; ++byte) append_utf8(utf8[byte], cp437_screen_glyph(static_cast<std::uint8_t>(byte)));
        return utf8;
    }();
    return table;
}

void render_screen(TerminalView& view, const ScreenState& screen, TerminalSize size, ColourDepth depth,
                   std::string& out, const GlyphTable& glyphs)
{
    if (size.columns < screen.Minimum.Columns || size.rows < screen.Minimum.Rows || size.columns < 1 ||
        size.rows < 1) {
        render_too_small(view, size, screen.Minimum, out);
        return;
    }
    const ShownSource source = shown_source(screen, size);
    const int columns = source.columns;
    const bool full = view.showing != TerminalView::Showing::page;
    if (full) {
        // Whatever the terminal showed goes; outside the page it stays blank.
        out += ResetPen;
        out += ClearScreen;
        view.showing = TerminalView::Showing::page;
        view.pen_known = false;
        view.columns = columns;
        view.rows = source.rows;
        view.cells.resize(static_cast<std::size_t>(columns * source.rows)); // every cell is written
    }

    if (depth == ColourDepth::linux_console) render_console_palette(view, screen.Registers, out);
    const CellsShown wanted = wanted_cells(screen, source, depth);

    bool drawing = false;
    const auto hide_cursor = [&] {
        if (!drawing && (!view.cursor_visible_known || view.cursor_visible)) {
            out += HideCursor; // no cursor flicking across the page while it is drawn
            view.cursor_visible_known = true;
            view.cursor_visible = false;
        }
        drawing = true;
    };
    if (!full && (view.columns != columns || view.rows != source.rows)) {
        hide_cursor();
        change_size(view, columns, source.rows, size, out);
    }
    if (!full && view.row_offset == 0) {
        if (const int shift = scroll_shift(view, wanted); shift != 0) {
            hide_cursor();
            render_scroll(view, shift, size, out);
        }
    }
    for (int row = 0; row < source.rows && row + 1 + view.row_offset <= size.rows; ++row) {
        int column = 0;
        while (column < columns) {
            const auto at = static_cast<std::size_t>(row * columns + column);
            if (!full && view.cells[at] == wanted[at]) {
                ++column;
                continue;
            }
            hide_cursor();
            // Each run starts at its own cell, so a glyph the terminal draws wider or
            // narrower cannot shift the cells of a later run.
            append_cursor_position(out, column + 1, row + 1 + view.row_offset);
            while (column < columns) {
                ShownCell& shown = view.cells[static_cast<std::size_t>(row * columns + column)];
                const ShownCell& cell = wanted[static_cast<std::size_t>(row * columns + column)];
                if (!full && shown == cell) break;
                append_pen_change(out, view.pen_known ? &view.pen : nullptr, cell.pen, depth);
                view.pen = cell.pen;
                view.pen_known = true;
                out += glyphs[cell.character];
                shown = cell;
                ++column;
            }
        }
    }
    if (drawing) view.cursor_known = false;
    render_cursor(view, screen, out);
    if (view.mouse_wheel != screen.MouseWheel) out += screen.MouseWheel ? MouseOn : MouseOff;
    view.mouse_wheel = screen.MouseWheel;
}

std::string terminal_start_sequence(TerminalSize size, bool keep_shell_lines)
{
    std::string out(ResetPen);
    if (!keep_shell_lines) {
        append_cursor_position(out, 1, std::max(size.rows, 1));
        out.append(static_cast<std::size_t>(std::max(size.rows, 1)), '\n');
        out += "\x1b[H";
    }
    out += terminal_modes_sequence();
    return out;
}

std::string terminal_modes_sequence() { return "\x1b[?7l"; }

std::string terminal_end_sequence(ColourDepth depth)
{
    std::string out(ResetPen);
    if (depth == ColourDepth::linux_console) out += "\x1b]R";
    out += ShowCursor;
    out += "\x1b[?7h";
    out += MouseOff;
    return out;
}

std::string too_small_request(TerminalSize size, const ScreenMinimum& minimum)
{
    std::string out = "Please enlarge the terminal to ";
    append_number(out, minimum.Columns);
    out += " x ";
    append_number(out, minimum.Rows);
    out += " (now ";
    append_number(out, std::max(size.columns, 0));
    out += " x ";
    append_number(out, std::max(size.rows, 0));
    out += "). ";
    out += minimum.LeaveHint;
    return out;
}
