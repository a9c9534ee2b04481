// The 80 x 25 colour text screen and keyboard both programs are written against: the
// page of cells, the cursor, the current attribute for written text, the key reader,
// the line reader, waits, the speaker tone and the 64 colour registers. The state is
// plain program-wide data; the console behind it (console.h) makes it visible.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "colours.h"
#include "console.h"
#include "short_text.h"

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int PageCells = ScreenColumns * ScreenRows;

// One screen cell: a code page 437 glyph and its attribute (bits 0-3 foreground,
// bits 4-6 background, bit 7 blink).
struct TextCell {
    std::uint8_t character = 32;
    std::uint8_t attribute = 7;
    bool operator==(const TextCell&) const = default;
};

using TextPage = std::array<TextCell, PageCells>;

// 24-bit colours a cell holds beside its attribute (art drawn in 24-bit colour): each
// RgbGiven | 0xRRGGBB where the art gave one, 0 where the attribute's colour stands.
struct CellRgb {
    std::uint32_t foreground = 0;
    std::uint32_t background = 0;
    bool operator==(const CellRgb&) const = default;
};
constexpr std::uint32_t RgbGiven = 0x01000000;

// The 64 colour registers, three 6-bit components each (red, green, blue).
using Palette = std::array<std::uint8_t, 192>;

// The registers as a VGA adapter starts them: the 64 EGA colours.
constexpr Palette vga_default_palette()
{
    Palette palette{};
    for (int reg = 0; reg < 64; ++reg) {
        const int red = ((reg >> 2) & 1) * 42 + ((reg >> 5) & 1) * 21;
        const int green = ((reg >> 1) & 1) * 42 + ((reg >> 4) & 1) * 21;
        const int blue = (reg & 1) * 42 + ((reg >> 3) & 1) * 21;
        palette[reg * 3] = static_cast<std::uint8_t>(red);
        palette[reg * 3 + 1] = static_cast<std::uint8_t>(green);
        palette[reg * 3 + 2] = static_cast<std::uint8_t>(blue);
    }
    return palette;
}

// The colour register each of the 16 attribute colours shows, as on a VGA adapter.
constexpr std::array<int, 16> AttributeRegister = {0,  1,  2,  3,  4,  5,  20, 7,
                                                   56, 57, 58, 59, 60, 61, 62, 63};

// A page of any size: Rows rows of Columns cells, row after row, and beside every cell
// a CellRgb once any cell has a 24-bit colour (Rgb empty until then). 0 x 0: none.
// A console shows it in place of the 80 x 25 page where it fits; where it does not
// (the display shrank since it was drawn), the page where that fits, else as much of
// it as fits. 24-bit colours reach a terminal at its depth (the nearest it has).
// The font a display that draws pixels (the window) shows the sized page in, where the
// page has one of its own (the art view's files that bring a font, or whose SAUCE
// record names one, of any height: a taller or shorter font shows fewer or more rows,
// as a VGA card shows it); a palette of their own comes as the cells' 24-bit colours.
struct SizedLook {
    int FontGlyphs = 0;                  // 256 or 512; 0: the display's own font
    int FontHeight = 16;                 // scan lines a glyph, 1 to 32
    std::vector<std::uint8_t> FontLines; // FontHeight bytes a glyph
    bool operator==(const SizedLook&) const = default;
};
// The scan lines of a glyph in the look: its font's, or the VGA's 16 for the display's own.
inline int sized_font_lines(const SizedLook& look) { return look.FontGlyphs > 0 ? look.FontHeight : 16; }

struct SizedPage {
    int Columns = 0;
    int Rows = 0;
    std::vector<TextCell> Cells;
    std::vector<CellRgb> Rgb;
    SizedLook Look;
};

// The smallest terminal the screen is drawn on. A smaller one shows a request to
// enlarge it, ending with how to leave; the keys typed meanwhile are held until the
// screen shows again (Ctrl-C still acts at once), or else acted on as they come.
struct ScreenMinimum {
    int Columns = ScreenColumns;
    int Rows = ScreenRows;
    bool KeysHeld = true;
    std::string_view LeaveHint = "Ctrl-C quits.";
};
// The programs' 80 x 25 page: nothing acts unseen.
constexpr ScreenMinimum PageMinimum{};
// The art view, drawn at any size of at least 20 x 5; below it q, Escape and Ctrl-C
// leave at once.
constexpr ScreenMinimum ArtViewMinimum{20, 5, false, "q quits."};

constexpr TextPage blank_page()
{
    TextPage page{};
    page.fill(TextCell{32, 7});
    return page;
}

struct ScreenState {
    TextPage Page = blank_page();
    int CursorColumn = 1;  // 1-80
    int CursorRow = 1;     // 1-25
    bool CursorVisible = true;
    std::uint8_t CurrentAttribute = 7;
    std::uint8_t NormalAttribute = 7;
    Palette Registers = vga_default_palette();
    // The scan code of an extended key whose 0 has been returned already.
    bool ScanPending = false;
    std::uint8_t PendingScan = 0;
    // The last line read_line returned, the template for its copy keys.
    BoundedText<126> PreviousLine{};
    // The page has been cleared once: until then it holds plain text only, which a
    // terminal shows below the shell's lines.
    bool PageCleared = false;
    // Shown as the art view needs: bit 7 of an attribute a bright background instead
    // of blink (iCE colours), and the mouse wheel reported as Up and Down keys.
    bool IceColours = false;
    bool MouseWheel = false;
    // A change of the terminal's size comes as a key (ScanResize after the 0).
    bool ResizeKeys = false;
    ScreenMinimum Minimum{};
    // A page of any size shown in place of Page where it is set (the art view's whole
    // terminal), from the display's top-left.
    SizedPage Sized{};
};

inline ScreenState Screen{};

// Starts the layer on a console: fresh state, NormalAttribute from the cell under the
// cursor (blink cleared), CurrentAttribute equal to it.
void start_text_screen(Console& console);
Console& console();

inline TextCell& cell_at(int column, int row)
{
    return Screen.Page[(row - 1) * ScreenColumns + (column - 1)];
}

// Sets `count` cells from `cells` on to `cell`.
void fill_cells(TextCell* cells, int count, TextCell cell);
void clear_screen();
void clear_to_line_end();
// Draws the whole page again from scratch (Ctrl-L): the terminal may show something
// else meanwhile (a broadcast message, another program's output).
void repaint_screen();
void goto_cell(int column, int row);
int cursor_column();
int cursor_row();
// The columns and rows the console can show (80 x 25, or more or fewer on a terminal
// of another size).
int console_columns();
int console_rows();

// The rows the console shows in a font of that many scan lines a glyph (the sized
// page's look, for a display that draws pixels).
int console_rows_in_font(int scan_lines);

// Makes the sized page columns x rows of blank cells (light grey on black) without
// 24-bit colours; 0 x 0 gives it up, and the 80 x 25 page shows again.
void size_page(int columns, int rows);
// The sized page's cell at a 1-based column and row.
inline TextCell& sized_cell(int column, int row)
{
    return Screen.Sized.Cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(Screen.Sized.Columns) +
                              static_cast<std::size_t>(column - 1)];
}
// The cells of a display 80 columns wide and `rows` high (the window), from a sized
// page's top-left, and their 24-bit colours (none when the sized page has none).
void sized_page_as_rows(const SizedPage& sized, int rows, std::vector<TextCell>& cells, std::vector<CellRgb>& rgb);
// Gives the cell at a 1-based column and row its 24-bit colours (RgbGiven | 0xRRGGBB,
// or 0 for the attribute's); the first one makes the sized page's Rgb plane.
void set_sized_rgb(int column, int row, CellRgb colours);
void set_text_colour(int colour);
void set_text_background(int colour);
void restore_normal_attribute();

void write_text(std::uint8_t character);
void write_text(std::string_view text);
template <int Capacity>
void write_text(const BoundedText<Capacity>& text)
{
    write_text(text.view());
}
void write_line(std::string_view text = {});
template <int Capacity>
void write_line(const BoundedText<Capacity>& text)
{
    write_line(text.view());
}

void wait_ms(int duration_ms);
bool key_waiting();
// True while keys wait that came faster than the screen is drawn (a paste): a key loop
// may act on them before it draws its screen again. Never presents.
bool typed_ahead();
std::uint8_t read_key();
BoundedText<126> read_line();
void set_cursor_visible(bool visible);

void read_dac_block(Palette& palette);
void write_dac_block(const Palette& palette);

void tone_on(int frequency_hz);
void tone_off();

// Ends the program after a disk or memory failure: "Runtime error N", exit code N.
[[noreturn]] void runtime_error_exit(int error_number);
// The same, with a line of its own (a note on what was kept) printed before
// "Runtime error N".
[[noreturn]] void runtime_error_exit(int error_number, std::string_view note);
