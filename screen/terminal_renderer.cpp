#include "terminal_renderer.h"

#include <algorithm>

#include "cp437.h"

namespace {

constexpr std::string_view ResetPen = "\x1b[0m";
constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view ClearScreen = "\x1b[H\x1b[2J";
// xterm mouse reporting of button presses (the wheel), in the SGR encoding.
constexpr std::string_view MouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1000l";

void append_number(std::string& out, int value)
{
    char digits[12];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (length > 0) out += digits[--length];
}

void append_cursor_position(std::string& out, int column, int row)
{
    out += "\x1b[";
    append_number(out, row);
    out += ';';
    append_number(out, column);
    out += 'H';
}

// The 16 colours of SGR 30-37 and 90-97 as VGA and xterm's VGA scheme show them, in
// SGR order (1 red, 4 blue).
constexpr std::array<Rgb, 16> StandardColours = {{
    {0, 0, 0},       {170, 0, 0},     {0, 170, 0},     {170, 85, 0},
    {0, 0, 170},     {170, 0, 170},   {0, 170, 170},   {170, 170, 170},
    {85, 85, 85},    {255, 85, 85},   {85, 255, 85},   {255, 255, 85},
    {85, 85, 255},   {255, 85, 255},  {85, 255, 255},  {255, 255, 255},
}};
// The six levels of each component in the 256-colour cube.
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};

// SGR order and the attribute's (VGA) order of the eight colours differ in bits 0
// and 2: attribute colour 1 is blue, SGR colour 1 red. The mapping is its own inverse.
constexpr int sgr_order(int colour) { return (colour & 0xA) | ((colour & 1) << 2) | ((colour >> 2) & 1); }

int distance(const Rgb& a, const Rgb& b)
{
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

bool eight_colours(ColourDepth depth) { return depth == ColourDepth::colours_8 || depth == ColourDepth::linux_console; }

// The colours of the 16 attribute colours as foregrounds and of the 8 as backgrounds.
struct AttributeColours {
    std::array<TerminalColour, 16> foreground{};
    std::array<TerminalColour, 8> background{};
};

AttributeColours attribute_colours(const Palette& registers, ColourDepth depth)
{
    AttributeColours colours;
    for (int colour = 0; colour < 16; ++colour) {
        const Rgb rgb = register_colour(registers, AttributeRegister[colour]);
        TerminalColour foreground = 0;
        TerminalColour background = 0;
        switch (depth) {
        case ColourDepth::direct:
            foreground = background = static_cast<TerminalColour>(rgb.red << 16 | rgb.green << 8 | rgb.blue);
            break;
        case ColourDepth::palette_256:
            foreground = background = static_cast<TerminalColour>(nearest_of_256(rgb));
            break;
        case ColourDepth::colours_16:
            foreground = background = static_cast<TerminalColour>(nearest_of_16(rgb, 16));
            break;
        case ColourDepth::colours_8:
            foreground = static_cast<TerminalColour>(nearest_of_16(rgb, 16));
            background = static_cast<TerminalColour>(nearest_of_16(rgb, 8));
            break;
        case ColourDepth::linux_console:
            // The console's palette entries hold the registers' colours.
            foreground = background = static_cast<TerminalColour>(sgr_order(colour));
            break;
        }
        colours.foreground[colour] = foreground;
        if (colour < 8) colours.background[colour] = background;
    }
    return colours;
}

void append_colour(std::string& out, char plane, TerminalColour colour, ColourDepth depth)
{
    switch (depth) {
    case ColourDepth::direct:
        out += plane;
        out += "8;2;";
        append_number(out, static_cast<int>(colour >> 16 & 0xFF));
        out += ';';
        append_number(out, static_cast<int>(colour >> 8 & 0xFF));
        out += ';';
        append_number(out, static_cast<int>(colour & 0xFF));
        return;
    case ColourDepth::palette_256:
        out += plane;
        out += "8;5;";
        append_number(out, static_cast<int>(colour));
        return;
    case ColourDepth::colours_16:
        if (colour >= 8) append_number(out, (plane == '3' ? 90 : 100) + static_cast<int>(colour) - 8);
        else append_number(out, (plane - '0') * 10 + static_cast<int>(colour));
        return;
    case ColourDepth::colours_8:
    case ColourDepth::linux_console:
        append_number(out, (plane - '0') * 10 + static_cast<int>(colour & 7));
        return;
    }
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

// Rows 1-24, the file viewer's view, are the ones that scroll as a block.
constexpr int ScrollRows = 24;
using PageCellsShown = std::vector<ShownCell>; // ScreenRows rows of the view's columns
const ShownCell UnknownCell{' ', Pen{UnknownColour, UnknownColour, false}};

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

// How many rows the terminal's rows 1-24 should move (up when positive) so that more
// of them show what the page wants than where they stand; 0 when that does not pay.
int scroll_shift(const TerminalView& view, const PageCellsShown& wanted)
{
    std::array<std::uint64_t, ScrollRows> shown_rows{};
    std::array<std::uint64_t, ScrollRows> wanted_rows{};
    const int columns = view.columns;
    for (int row = 0; row < ScrollRows; ++row) {
        shown_rows[row] = row_hash(&view.cells[static_cast<std::size_t>(row * columns)], columns);
        wanted_rows[row] = row_hash(&wanted[static_cast<std::size_t>(row * columns)], columns);
    }
    const auto matching = [&](int shift) {
        int rows = 0;
        for (int row = std::max(0, -shift); row < std::min(ScrollRows, ScrollRows - shift); ++row)
            if (wanted_rows[row] == shown_rows[row + shift]) ++rows;
        return rows;
    };
    const int in_place = matching(0);
    if (in_place >= ScrollRows - 1) return 0; // a row or less to write anyway
    int best_shift = 0;
    int best_rows = in_place;
    for (int shift = 1; shift < ScrollRows; ++shift) {
        for (const int signed_shift : {shift, -shift}) {
            const int rows = matching(signed_shift);
            if (rows > best_rows) {
                best_rows = rows;
                best_shift = signed_shift;
            }
        }
    }
    return best_shift;
}

// Moves rows 1-24 of the terminal by the shift with a scroll region and index or
// reverse index (which every terminal has, the Linux console included), and the view
// with them. The rows brought in are blank in a colour the terminal chooses: they are
// marked unknown, so that they are written. On a terminal wider than the page the pen
// is reset first: a terminal fills those rows with the pen's background, and right of
// the page they are not written again.
void render_scroll(TerminalView& view, int shift, TerminalSize size, std::string& out)
{
    if (size.columns > view.columns) {
        out += ResetPen;
        view.pen_known = false;
    }
    out += "\x1b[1;24r";
    if (shift > 0) {
        out += "\x1b[24;1H";
        for (int i = 0; i < shift; ++i) out += "\x1b" "D";
    } else {
        out += "\x1b[1;1H";
        for (int i = 0; i < -shift; ++i) out += "\x1bM";
    }
    out += "\x1b[r";
    view.cursor_known = false;

    const int columns = view.columns;
    PageCellsShown moved = view.cells;
    for (int row = 0; row < ScrollRows; ++row) {
        const int from = row + shift;
        for (int column = 0; column < columns; ++column)
            moved[static_cast<std::size_t>(row * columns + column)] =
                from >= 0 && from < ScrollRows ? view.cells[static_cast<std::size_t>(from * columns + column)]
                                               : UnknownCell;
    }
    view.cells = std::move(moved);
}

// The view of a page of another width (a wide page shown or given up): the columns
// both have stay as they are, new ones are written, and those no longer part of the
// page are erased in the terminal's own colours, as everywhere outside the page.
void change_width(TerminalView& view, int columns, TerminalSize size, std::string& out)
{
    PageCellsShown cells(static_cast<std::size_t>(columns * ScreenRows), UnknownCell);
    const int kept = std::min(columns, view.columns);
    for (int row = 0; row < ScreenRows; ++row)
        std::copy_n(view.cells.begin() + row * view.columns, kept, cells.begin() + row * columns);
    if (columns < view.columns) {
        out += ResetPen;
        view.pen_known = false;
        for (int row = 0; row < ScreenRows && row + 1 + view.row_offset <= size.rows; ++row) {
            append_cursor_position(out, columns + 1, row + 1 + view.row_offset);
            out += "\x1b[K";
        }
        view.cursor_known = false;
    }
    view.cells = std::move(cells);
    view.columns = columns;
}

void render_too_small(TerminalView& view, TerminalSize size, std::string& out)
{
    if (view.showing == TerminalView::Showing::too_small && view.size.columns == size.columns &&
        view.size.rows == size.rows)
        return;
    out += ResetPen;
    out += ClearScreen;
    out += too_small_request(size).substr(0, static_cast<std::size_t>(std::max(size.columns, 0)));
    view.showing = TerminalView::Showing::too_small;
    view.size = size;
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

Rgb register_colour(const Palette& registers, int reg)
{
    // The DAC takes 6 bits per component; 63 is full intensity.
    const auto scale = [](std::uint8_t component) {
        return static_cast<std::uint8_t>(((component & 63) * 255 + 31) / 63);
    };
    return Rgb{scale(registers[reg * 3]), scale(registers[reg * 3 + 1]), scale(registers[reg * 3 + 2])};
}

Pen attribute_pen(const Palette& registers, std::uint8_t attribute, ColourDepth depth)
{
    const AttributeColours colours = attribute_colours(registers, depth);
    return Pen{colours.foreground[attribute & 15], colours.background[(attribute >> 4) & 7], (attribute & 0x80) != 0};
}

int nearest_of_256(Rgb colour)
{
    int best = 16;
    int best_distance = 1 << 30;
    for (int index = 16; index < 256; ++index) {
        Rgb candidate;
        if (index < 232) {
            const int cube = index - 16;
            candidate = Rgb{static_cast<std::uint8_t>(CubeLevels[cube / 36]),
                            static_cast<std::uint8_t>(CubeLevels[cube / 6 % 6]),
                            static_cast<std::uint8_t>(CubeLevels[cube % 6])};
        } else {
            const auto grey = static_cast<std::uint8_t>(8 + (index - 232) * 10);
            candidate = Rgb{grey, grey, grey};
        }
        if (const int d = distance(colour, candidate); d < best_distance) {
            best_distance = d;
            best = index;
        }
    }
    return best;
}

int nearest_of_16(Rgb colour, int count)
{
    int best = 0;
    for (int index = 1; index < count; ++index)
        if (distance(colour, StandardColours[index]) < distance(colour, StandardColours[best])) best = index;
    return best;
}

const std::string& glyph_utf8(std::uint8_t character)
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> utf8;
        for (int byte = 0; byte < 256; ++byte) append_utf8(utf8[byte], cp437_screen_glyph(static_cast<std::uint8_t>(byte)));
        return utf8;
    }();
    return table[character];
}

void append_pen_change(std::string& out, const Pen* from, const Pen& to, ColourDepth depth)
{
    if (from != nullptr && *from == to) return;
    const std::size_t start = out.size();
    out += "\x1b[";
    const auto separate = [&] {
        if (out.size() > start + 2) out += ';';
    };
    if (from == nullptr) out += '0';
    bool foreground_changed = from == nullptr || from->foreground != to.foreground;
    if (eight_colours(depth)) {
        // Bright is bold; the eight colours stay what they are when only that changes.
        const bool bold = to.foreground >= 8;
        if (from == nullptr ? bold : (from->foreground >= 8) != bold) {
            separate();
            out += bold ? "1" : "22";
        }
        foreground_changed = from == nullptr || (from->foreground & 7) != (to.foreground & 7);
    }
    if (foreground_changed) {
        separate();
        append_colour(out, '3', to.foreground, depth);
    }
    if (from == nullptr || from->background != to.background) {
        separate();
        append_colour(out, '4', to.background, depth);
    }
    if (from == nullptr ? to.blink : from->blink != to.blink) {
        separate();
        out += to.blink ? "5" : "25";
    }
    out += 'm';
}

void render_screen(TerminalView& view, const ScreenState& screen, TerminalSize size, ColourDepth depth,
                   std::string& out)
{
    if (size.columns < ScreenColumns || size.rows < ScreenRows) {
        render_too_small(view, size, out);
        return;
    }
    const bool wide = screen.WideColumns > ScreenColumns && size.columns >= screen.WideColumns &&
                      screen.WidePage.size() == static_cast<std::size_t>(screen.WideColumns * ScreenRows);
    const int columns = wide ? screen.WideColumns : ScreenColumns;
    const TextCell* page = wide ? screen.WidePage.data() : screen.Page.data();
    const bool full = view.showing != TerminalView::Showing::page;
    if (full) {
        // Whatever the terminal showed goes; outside the page it stays blank.
        out += ResetPen;
        out += ClearScreen;
        view.showing = TerminalView::Showing::page;
        view.pen_known = false;
        view.columns = columns;
        view.cells.resize(static_cast<std::size_t>(columns * ScreenRows)); // every cell is written
    }

    if (depth == ColourDepth::linux_console) render_console_palette(view, screen.Registers, out);

    const AttributeColours colours = attribute_colours(screen.Registers, depth);
    // iCE colours: bit 7 is a bright background, where the terminal can show one.
    const bool bright_backgrounds = screen.IceColours && !eight_colours(depth);
    const int cell_count = columns * ScreenRows;
    PageCellsShown wanted;
    wanted.reserve(static_cast<std::size_t>(cell_count));
    for (int i = 0; i < cell_count; ++i) {
        const TextCell& cell = page[i];
        const bool ice = screen.IceColours && (cell.attribute & 0x80) != 0;
        const int background = (cell.attribute >> 4) & (bright_backgrounds ? 15 : 7);
        wanted.push_back(ShownCell{cell.character,
                                   Pen{colours.foreground[cell.attribute & 15],
                                       background < 8 ? colours.background[background] : colours.foreground[background],
                                       (cell.attribute & 0x80) != 0 && !ice}});
    }

    bool drawing = false;
    const auto hide_cursor = [&] {
        if (!drawing && (!view.cursor_visible_known || view.cursor_visible)) {
            out += HideCursor; // no cursor flicking across the page while it is drawn
            view.cursor_visible_known = true;
            view.cursor_visible = false;
        }
        drawing = true;
    };
    if (!full && view.columns != columns) {
        hide_cursor();
        change_width(view, columns, size, out);
    }
    if (!full && view.row_offset == 0) {
        if (const int shift = scroll_shift(view, wanted); shift != 0) {
            hide_cursor();
            render_scroll(view, shift, size, out);
        }
    }
    for (int row = 0; row < ScreenRows && row + 1 + view.row_offset <= size.rows; ++row) {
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
                out += glyph_utf8(cell.character);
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

std::string too_small_request(TerminalSize size)
{
    std::string out = "Please enlarge the terminal to 80 x 25 (now ";
    append_number(out, std::max(size.columns, 0));
    out += " x ";
    append_number(out, std::max(size.rows, 0));
    out += ')';
    return out;
}
