// Turns the screen state into the bytes a terminal needs to show it, given what the
// terminal shows already: only changed cells are sent, each run of them after an
// absolute cursor placement, colours in the terminal's colour depth only where they
// change, every glyph through a table of the terminal's encoding (so no page byte can
// act as a control character). The rows above the last that moved up or down as a
// block are scrolled with a scroll region instead of being written again. A sized page
// is shown in place of the page where it fits. Pure: the terminal console writes what
// comes out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colour_depth.h"
#include "terminal_pen.h"
#include "text_screen.h"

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
    // The size of what is shown from the top-left: the page's 80 x 25, or a sized
    // page's (as much of it as the terminal has room for).
    int columns = ScreenColumns;
    int rows = ScreenRows;
    std::vector<ShownCell> cells = std::vector<ShownCell>(PageCells); // rows of columns
    bool pen_known = false;
    Pen pen{};
    bool cursor_known = false; // where the terminal's cursor is
    int cursor_column = 1;
    int cursor_row = 1;
    bool cursor_visible_known = false;
    bool cursor_visible = true;
    std::string request; // the request to enlarge shown
    bool console_palette_known = false; // the Linux console's 16 entries, in its own order
    std::array<Rgb, 16> console_palette{};
    // Page row r is drawn at terminal row r + row_offset. Until a program first clears
    // the page, its plain text continues below the shell's output; a page row that
    // falls below the terminal's last row is left undrawn until it is scrolled in.
    int row_offset = 0;
    bool mouse_wheel = false; // mouse reporting asked of the terminal
};

// The bytes that show each code page 437 glyph in the terminal's encoding.
using GlyphTable = std::array<std::string, 256>;
// Each glyph's Unicode character in UTF-8.
const GlyphTable& utf8_glyphs();
// The UTF-8 bytes of a page character's screen glyph.
inline const std::string& glyph_utf8(std::uint8_t character) { return utf8_glyphs()[character]; }

// Appends the bytes that bring the terminal from the view to the screen state (or to
// the request to enlarge a terminal smaller than the screen's minimum), and updates
// the view to match. The screen's sized page is drawn where the terminal has room for
// it, otherwise the page where that fits, otherwise as much of the sized page (or the
// page) as fits.
void render_screen(TerminalView& view, const ScreenState& screen, TerminalSize size, ColourDepth depth,
                   std::string& out, const GlyphTable& glyphs = utf8_glyphs());

// Whether a terminal of the size is shown the screen's sized page (rather than the page).
bool sized_page_shown(const ScreenState& screen, TerminalSize size);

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
// The request shown instead of the screen on a terminal smaller than its minimum,
// ending with how to leave ("Please enlarge the terminal to 80 x 25 (now 80 x 24).
// Ctrl-C quits."); it is drawn broken into lines at spaces to fit the terminal's width.
std::string too_small_request(TerminalSize size, const ScreenMinimum& minimum = PageMinimum);
