// Cells drawn as the VGA adapter's colour text mode shows them: 9 x 16 pixel cells
// (or 8 wide, or as tall as another font's glyphs) from the VGA font or another, the
// ninth column repeating the eighth for the line-drawing glyphs C0h-DFh and background
// elsewhere, each attribute colour in the colour register it selects (or in a palette
// of the art's own, or in a cell's 24-bit colours), blink as a phase, the cursor an
// underline on the cell's last two scan lines. Pure: the window console, the PNG export
// and the screenshots all draw through it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "text_screen.h"
#include "vga_faces.h"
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
    TextFont font{};    // the glyphs, and so the cells' height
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

// The 16 attribute colours, 0x00RRGGBB.
using TextColours = std::array<std::uint32_t, 16>;
// Those the colour registers show (through the registers each attribute colour selects).
TextColours register_colours(const Palette& registers);

// The scan lines of a cell in the look's font.
inline int cell_height(const VgaLook& look) { return look.font.Height; }

// Draws the cells, `columns` to a row, into the canvas, which takes the size
// columns x cell width by rows x cell height: in the attribute colours, or where `rgb`
// (beside each cell, or empty) gives a colour (RgbGiven | 0xRRGGBB), in that.
void draw_text_cells(std::span<const TextCell> cells, int columns, const TextColours& colours,
                     const VgaLook& look, PixelCanvas& canvas, std::span<const CellRgb> rgb = {});
// The same in the colours the registers show.
void draw_text_cells(std::span<const TextCell> cells, int columns, const Palette& registers, const VgaLook& look,
                     PixelCanvas& canvas);
