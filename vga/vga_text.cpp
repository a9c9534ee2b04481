/*
 * Draws a grid of text cells into a canvas of 32-bit pixels. The canvas is sized and the 16
 * colours are resolved once, then each cell paints its own rectangle, so draw_cell relies on a
 * canvas that already has its final size. Nothing is kept between calls.
 */
#include "vga_text.h"

namespace {

constexpr int CursorFirstLine = 14; // the cursor shape: scan lines 14 and 15
constexpr std::uint8_t FirstLineGlyph = 0xC0; // C0h-DFh: the ninth column repeats the eighth
constexpr std::uint8_t LastLineGlyph = 0xDF;

void draw_cell(const TextCell& cell, int x0, int y0, const std::array<std::uint32_t, 16>& colours,
               const VgaLook& look, bool with_cursor, PixelCanvas& canvas)
{
    const bool blinking = !look.ice_colours && (cell.attribute & 0x80) != 0;
    const std::uint32_t foreground = colours[cell.attribute & 15];
    // Attribute 0x9E blinks on background 1, or with ice_colours stands steady on background 9.
    const std::uint32_t background = colours[(cell.attribute >> 4) & (look.ice_colours ? 15 : 7)];
    const bool ink_shown = !blinking || look.blink_visible;
    const VgaGlyph& glyph = VgaGlyphs[cell.character];
    const bool line_glyph = cell.character >= FirstLineGlyph && cell.character <= LastLineGlyph;
    for (int y = 0; y < VgaCellHeight; ++y) {
        std::uint32_t* line = &canvas.pixels[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(canvas.width) +
                                             static_cast<std::size_t>(x0)];
        // A hidden character becomes empty scan lines; the cursor is tested apart from the ink, so
        // it still shows in that phase.
        const int bits = ink_shown ? glyph[static_cast<std::size_t>(y)] : 0;
        const bool cursor_line = with_cursor && y >= CursorFirstLine;
        for (int x = 0; x < look.cell_width; ++x) {
            // The glyph has no bit for x = 8, where 7 - x would be negative, so the ninth column
            // is decided separately.
            bool ink = false;
            if (x < VgaGlyphWidth)
                ink = ((bits >> (7 - x)) & 1) != 0;
            else if (line_glyph)
                ink = (bits & 1) != 0;
            line[x] = ink || cursor_line ? foreground : background;
        }
    }
}

} // namespace

std::uint32_t dac_colour(const Palette& registers, int reg)
{
    const auto scale = [&](int offset) {
        const int component = registers[static_cast<std::size_t>(reg * 3 + offset)] & 63;
        // Adding 31 rounds to the nearest value: 12 gives 3091 / 63 = 49, where plain division
        // would give 48.
        return static_cast<std::uint32_t>((component * 255 + 31) / 63);
    };
    return scale(0) << 16 | scale(1) << 8 | scale(2);
}

void draw_text_cells(std::span<const TextCell> cells, int columns, const Palette& registers, const VgaLook& look,
                     PixelCanvas& canvas)
{
    // Cells that do not fill a last row are left out: 85 cells at 80 columns make one row. Zero
    // columns give no rows instead of a division by zero.
    const int rows = columns > 0 ? static_cast<int>(cells.size()) / columns : 0;
    canvas.width = columns * look.cell_width;
    canvas.height = rows * VgaCellHeight;
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height), 0);
    std::array<std::uint32_t, 16> colours{};
    for (int colour = 0; colour < 16; ++colour) colours[static_cast<std::size_t>(colour)] = dac_colour(registers, AttributeRegister[static_cast<std::size_t>(colour)]);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // A cursor position outside the grid matches no cell, so no cursor is drawn.
            const bool with_cursor = look.cursor_shown && column + 1 == look.cursor_column && row + 1 == look.cursor_row;
            draw_cell(cells[static_cast<std::size_t>(row * columns + column)], column * look.cell_width, row * VgaCellHeight,
                      colours, look, with_cursor, canvas);
        }
}
