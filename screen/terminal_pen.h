// Colours as a terminal is told them: a colour register or a 24-bit colour turned into
// the terminal's colour depth (exact, the nearest of the 256-colour palette, or of the
// 16 or 8 standard colours), and the SGR sequence that changes the terminal's pen.
// Pure: the terminal renderer draws with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// The depths with eight colours, whose bright foregrounds are bold.
inline bool eight_colours(ColourDepth depth)
{
    return depth == ColourDepth::colours_8 || depth == ColourDepth::linux_console;
}

// SGR order and the attribute's (VGA) order of the eight colours differ in bits 0
// and 2: attribute colour 1 is blue, SGR colour 1 red. The mapping is its own inverse.
constexpr int sgr_order(int colour) { return (colour & 0xA) | ((colour & 1) << 2) | ((colour >> 2) & 1); }

// A colour register as the terminal shows it: 6-bit components scaled to 0-255.
Rgb register_colour(const Palette& registers, int reg);
// The index of the xterm 256-colour palette (16-255, whose colours are the same in
// every terminal) nearest to the colour.
int nearest_of_256(Rgb colour);
// The index (in SGR order: 1 red, 4 blue) of the 16 standard colours, or of the first
// eight when count is 8, nearest to the colour.
int nearest_of_16(Rgb colour, int count);

// The 16 attribute colours as foregrounds and the 8 as backgrounds under the colour
// registers, at the depth.
struct AttributeColours {
    std::array<TerminalColour, 16> foreground{};
    std::array<TerminalColour, 8> background{};
};
AttributeColours attribute_colours(const Palette& registers, ColourDepth depth);
// The pen of a cell's attribute under the current colour registers.
Pen attribute_pen(const Palette& registers, std::uint8_t attribute, ColourDepth depth);
// A 24-bit colour (0xRRGGBB) as a foreground or background at the depth: itself, or
// the nearest the terminal has (on the Linux console, of the colours its palette
// entries hold now, which are the registers').
TerminalColour rgb_terminal_colour(std::uint32_t rgb, bool background, ColourDepth depth, const Palette& registers);

// Appends a number of 0 or more in decimal digits.
void append_number(std::string& out, int value);

// The SGR sequence that changes the pen from one to the other (all of it when the
// old pen is unknown); empty when nothing changes.
void append_pen_change(std::string& out, const Pen* from, const Pen& to, ColourDepth depth);
