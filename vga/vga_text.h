// Cells drawn as the VGA adapter's colour text mode shows them: 9 x 16 pixel cells
// (or 8 x 16) from the VGA font, the ninth column repeating the eighth for the
// line-drawing glyphs C0h-DFh and background elsewhere, each attribute colour in the
// colour register it selects, blink as a phase, the cursor an underline on the cell's
// last two scan lines. Pure: the window console, the PNG export and the screenshots
// all draw through it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "text_screen.h"
#include "vga_font.h"

constexpr int VgaCellHeight = VgaGlyphHeight;

// Pixels row after row, each 0x00RRGGBB.
struct PixelCanvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct VgaLook {
    int cell_width = 9; // 9 as in the 80 x 25 text mode (720 x 400), or 8
    // Bit 7 of an attribute selects a bright background instead of blinking (iCE
    // colours); then nothing blinks.
    bool ice_colours = false;
    // The blink phase: false hides the characters of blinking cells.
    bool blink_visible = true;
    // The cursor, drawn in its cell's foreground colour when shown (1-based cell).
    bool cursor_shown = false;
    int cursor_column = 1;
    int cursor_row = 1;
};

// A colour register as 0x00RRGGBB: the 6-bit components scaled to 0-255.
std::uint32_t dac_colour(const Palette& registers, int reg);

// Draws the cells, `columns` to a row, into the canvas, which takes the size
// columns x cell width by rows x 16.
void draw_text_cells(std::span<const TextCell> cells, int columns, const Palette& registers, const VgaLook& look,
                     PixelCanvas& canvas);
