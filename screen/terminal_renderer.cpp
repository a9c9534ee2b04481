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

void append_rgb(std::string& out, char plane, const Rgb& colour)
{
    out += plane;
    out += "8;2;";
    append_number(out, colour.red);
    out += ';';
    append_number(out, colour.green);
    out += ';';
    append_number(out, colour.blue);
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
        append_cursor_position(out, screen.CursorColumn, screen.CursorRow);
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

Pen attribute_pen(const Palette& registers, std::uint8_t attribute)
{
    return Pen{register_colour(registers, AttributeRegister[attribute & 15]),
               register_colour(registers, AttributeRegister[(attribute >> 4) & 7]), (attribute & 0x80) != 0};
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

void append_pen_change(std::string& out, const Pen* from, const Pen& to)
{
    if (from != nullptr && *from == to) return;
    const std::size_t start = out.size();
    out += "\x1b[";
    const auto separate = [&] {
        if (out.size() > start + 2) out += ';';
    };
    if (from == nullptr) out += '0';
    if (from == nullptr || from->foreground != to.foreground) {
        separate();
        append_rgb(out, '3', to.foreground);
    }
    if (from == nullptr || from->background != to.background) {
        separate();
        append_rgb(out, '4', to.background);
    }
    if (from == nullptr ? to.blink : from->blink != to.blink) {
        separate();
        out += to.blink ? "5" : "25";
    }
    out += 'm';
}

void render_screen(TerminalView& view, const ScreenState& screen, TerminalSize size, std::string& out)
{
    if (size.columns < ScreenColumns || size.rows < ScreenRows) {
        render_too_small(view, size, out);
        return;
    }
    const bool full = view.showing != TerminalView::Showing::page;
    if (full) {
        // Whatever the terminal showed goes; outside the page it stays blank.
        out += ResetPen;
        out += ClearScreen;
        view.showing = TerminalView::Showing::page;
        view.pen_known = false;
    }

    std::array<Pen, 256> pens;
    for (int attribute = 0; attribute < 256; ++attribute) {
        pens[attribute] = attribute_pen(screen.Registers, static_cast<std::uint8_t>(attribute));
        if (screen.IceColours && attribute >= 0x80) // bright background, no blink
            pens[attribute] = Pen{pens[attribute].foreground, register_colour(screen.Registers, AttributeRegister[attribute >> 4]), false};
    }

    bool drawing = false;
    for (int row = 0; row < ScreenRows; ++row) {
        int column = 0;
        while (column < ScreenColumns) {
            const auto wanted = [&](int col) {
                const TextCell& cell = screen.Page[row * ScreenColumns + col];
                return ShownCell{cell.character, pens[cell.attribute]};
            };
            if (!full && view.cells[row * ScreenColumns + column] == wanted(column)) {
                ++column;
                continue;
            }
            if (!drawing && (!view.cursor_visible_known || view.cursor_visible)) {
                out += HideCursor; // no cursor flicking across the page while it is drawn
                view.cursor_visible_known = true;
                view.cursor_visible = false;
            }
            drawing = true;
            // Each run starts at its own cell, so a glyph the terminal draws wider or
            // narrower cannot shift the cells of a later run.
            append_cursor_position(out, column + 1, row + 1);
            while (column < ScreenColumns) {
                ShownCell& shown = view.cells[row * ScreenColumns + column];
                const ShownCell cell = wanted(column);
                if (!full && shown == cell) break;
                append_pen_change(out, view.pen_known ? &view.pen : nullptr, cell.pen);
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

std::string terminal_start_sequence(TerminalSize size)
{
    std::string out(ResetPen);
    append_cursor_position(out, 1, std::max(size.rows, 1));
    out.append(static_cast<std::size_t>(std::max(size.rows, 1)), '\n');
    out += "\x1b[H\x1b[?7l";
    return out;
}

std::string terminal_end_sequence()
{
    std::string out(ResetPen);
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
