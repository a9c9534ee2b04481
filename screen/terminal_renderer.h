// Turns the screen state into the bytes a UTF-8 terminal needs to show it, given what
// the terminal shows already: only changed cells are sent, each run of them after an
// absolute cursor placement, colours as 24-bit SGR only where they change, every glyph
// through the code page 437 table (so no page byte can act as a control character).
// Pure: the terminal console writes what comes out.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "text_screen.h"

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The terminal's graphic rendition as far as the page uses it.
struct Pen {
    Rgb foreground{};
    Rgb background{};
    bool blink = false;
    bool operator==(const Pen&) const = default;
};

struct ShownCell {
    std::uint8_t character = 0; // code page 437, drawn as its screen glyph
    Pen pen{};
    bool operator==(const ShownCell&) const = default;
};

struct TerminalSize {
    int columns = ScreenColumns;
    int rows = ScreenRows;
};

// What the terminal shows now, as far as the renderer knows.
struct TerminalView {
    enum class Showing { unknown, page, too_small } showing = Showing::unknown;
    std::array<ShownCell, PageCells> cells{};
    bool pen_known = false;
    Pen pen{};
    bool cursor_known = false; // where the terminal's cursor is
    int cursor_column = 1;
    int cursor_row = 1;
    bool cursor_visible_known = false;
    bool cursor_visible = true;
    TerminalSize size{}; // of the too-small request shown
    bool mouse_wheel = false; // mouse reporting asked of the terminal
};

// A colour register as the terminal shows it: 6-bit components scaled to 0-255.
Rgb register_colour(const Palette& registers, int reg);
// The pen of a cell's attribute under the current colour registers.
Pen attribute_pen(const Palette& registers, std::uint8_t attribute);

// Appends the bytes that bring the terminal from the view to the screen state (or to
// the one-line request to enlarge a terminal smaller than the page), and updates the
// view to match.
void render_screen(TerminalView& view, const ScreenState& screen, TerminalSize size, std::string& out);

// The SGR sequence that changes the pen from one to the other (all of it when the
// old pen is unknown); empty when nothing changes.
void append_pen_change(std::string& out, const Pen* from, const Pen& to);
// The UTF-8 bytes of a page character's screen glyph.
const std::string& glyph_utf8(std::uint8_t character);

// Sent once when a program takes the terminal: the shell's lines on screen move up
// into the scrollback, line wrap goes off and the page starts at the top-left.
std::string terminal_start_sequence(TerminalSize size);
// Sent when it gives the terminal back: default colours, cursor shown, line wrap on,
// mouse reporting off.
std::string terminal_end_sequence();
// The request shown instead of the page on a terminal smaller than it.
std::string too_small_request(TerminalSize size);
