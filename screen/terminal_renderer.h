// Turns the screen state into the bytes a UTF-8 terminal needs to show it, given what
// the terminal shows already: only changed cells are sent, each run of them after an
// absolute cursor placement, colours in the terminal's colour depth only where they
// change, every glyph through the code page 437 table (so no page byte can act as a
// control character). Rows 1-24 that moved up or down as a block are scrolled with a
// scroll region instead of being written again. A wide page is shown in place of the
// page on a terminal at least as wide. Pure: the terminal console writes what comes out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colour_depth.h"
#include "text_screen.h"

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A colour as the terminal is told it: 0xRRGGBB at 24 bits, otherwise an index of the
// terminal's palette (0-255, or 0-15 in the terminal's own order).
using TerminalColour = std::uint32_t;
// No colour the renderer sends: the colour of a cell whose content the terminal
// chose (the blank rows a scroll brings in), so that the cell is always written again.
constexpr TerminalColour UnknownColour = 0xFFFFFFFF;

// The terminal's graphic rendition as far as the page uses it. With eight colours the
// bright foregrounds 8-15 are the bold ones.
struct Pen {
    TerminalColour foreground = 0;
    TerminalColour background = 0;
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
    // The width of the page shown: 80, or a wide page's (ScreenState::WidePage).
    int columns = ScreenColumns;
    std::vector<ShownCell> cells = std::vector<ShownCell>(PageCells); // ScreenRows rows of columns
    bool pen_known = false;
    Pen pen{};
    bool cursor_known = false; // where the terminal's cursor is
    int cursor_column = 1;
    int cursor_row = 1;
    bool cursor_visible_known = false;
    bool cursor_visible = true;
    TerminalSize size{}; // of the too-small request shown
    bool console_palette_known = false; // the Linux console's 16 entries, in its own order
    std::array<Rgb, 16> console_palette{};
    // Page row r is drawn at terminal row r + row_offset. Until a program first clears
    // the page, its plain text continues below the shell's output; a page row that
    // falls below the terminal's last row is left undrawn until it is scrolled in.
    int row_offset = 0;
    bool mouse_wheel = false; // mouse reporting asked of the terminal
};

// A colour register as the terminal shows it: 6-bit components scaled to 0-255.
Rgb register_colour(const Palette& registers, int reg);
// The pen of a cell's attribute under the current colour registers.
Pen attribute_pen(const Palette& registers, std::uint8_t attribute, ColourDepth depth);
// The index of the xterm 256-colour palette (16-255, whose colours are the same in
// every terminal) nearest to the colour.
int nearest_of_256(Rgb colour);
// The index (in SGR order: 1 red, 4 blue) of the 16 standard colours, or of the first
// eight when count is 8, nearest to the colour.
int nearest_of_16(Rgb colour, int count);

// Appends the bytes that bring the terminal from the view to the screen state (or to
// the one-line request to enlarge a terminal smaller than the page), and updates the
// view to match. The screen's wide page is drawn where the terminal has its columns,
// otherwise the page.
void render_screen(TerminalView& view, const ScreenState& screen, TerminalSize size, ColourDepth depth,
                   std::string& out);

// The SGR sequence that changes the pen from one to the other (all of it when the
// old pen is unknown); empty when nothing changes.
void append_pen_change(std::string& out, const Pen* from, const Pen& to, ColourDepth depth);
// The UTF-8 bytes of a page character's screen glyph.
const std::string& glyph_utf8(std::uint8_t character);

// Sent once when a program takes the terminal: line wrap goes off. With keep_shell_lines
// the shell's lines stay where they are (the page continues below them); otherwise they
// move up into the scrollback and the page starts at the top-left.
std::string terminal_start_sequence(TerminalSize size, bool keep_shell_lines);
// The modes a program runs the terminal in (line wrap off), part of the start sequence
// and sent again when a stopped program continues.
std::string terminal_modes_sequence();
// Sent when it gives the terminal back: default colours, cursor shown, line wrap on,
// and on the Linux console its own palette again; mouse reporting off.
std::string terminal_end_sequence(ColourDepth depth);
// The request shown instead of the page on a terminal smaller than it.
std::string too_small_request(TerminalSize size);
