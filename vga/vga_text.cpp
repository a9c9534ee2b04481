/*
 * Draws a grid of text cells into a canvas of 0xRRGGBB pixels. Palette registers are first turned
 * into the attribute colours, then each cell is painted at its own pixel position. A cell's
 * colours come from its attribute unless a 24-bit colour is given for it, while the look decides
 * glyphs, cell width, blinking and cursor. The canvas is sized before any cell is drawn, because
 * the cell painter writes without checking bounds.
 */
#include "vga_text.h"

namespace {

constexpr std::uint8_t FirstLineGlyph = 0xC0; // C0h-DFh: the ninth column repeats the eighth
constexpr std::uint8_t LastLineGlyph = 0xDF;

struct CellColours {
    std::uint32_t foreground;
    std::uint32_t background;
};

CellColours colours_of(const TextCell& cell, const TextColours& colours, const VgaLook& look, const CellRgb* rgb)
{
    // In 512-glyph mode bit 3 picks the glyphs, so the foreground has eight colours.
    const int foreground = cell.attribute & (look.font.Glyphs == 512 ? 7 : 15);
    // Attribute 9Eh gives foreground 14 and background 1, or background 9 with ice colours, where
    // bit 7 belongs to the background instead of blinking.
    CellColours shown{colours[static_cast<std::size_t>(foreground)],
                      colours[static_cast<std::size_t>((cell.attribute >> 4) & (look.ice_colours ? 15 : 7))]};
    // Foreground and background are overridden separately, so a cell may mix a given colour with
    // an attribute one. The mask drops the flag from the pixel value.
    if (rgb != nullptr && (rgb->foreground & RgbGiven) != 0) shown.foreground = rgb->foreground & 0xFFFFFF;
    if (rgb != nullptr && (rgb->background & RgbGiven) != 0) shown.background = rgb->background & 0xFFFFFF;
    return shown;
}

void draw_cell(const TextCell& cell, const CellRgb* rgb, int x0, int y0, const TextColours& colours,
               const VgaLook& look, bool with_cursor, PixelCanvas& canvas)
{
    const bool blinking = !look.ice_colours && (cell.attribute & 0x80) != 0;
    const CellColours shown = colours_of(cell, colours, look, rgb);
    const bool ink_shown = !blinking || look.blink_visible;
    const int height = cell_height(look);
    // In 512-glyph mode character 41h with bit 3 set picks glyph 65 + 256 = 321.
    const int glyph = cell.character + (look.font.Glyphs == 512 && (cell.attribute & 8) != 0 ? 256 : 0);
    const std::uint8_t* lines = (look.font.Lines != nullptr ? look.font.Lines : VgaGlyphs[0].data()) +
                                static_cast<std::ptrdiff_t>(glyph) * height;
    const bool line_glyph = cell.character >= FirstLineGlyph && cell.character <= LastLineGlyph;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* line = &canvas.pixels[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(canvas.width) +
                                             static_cast<std::size_t>(x0)];
        // In the hidden phase the glyph's bits are zero, so the cell shows plain background, but a
        // cursor on it is still drawn.
        const int bits = ink_shown ? lines[y] : 0;
        const bool cursor_line = with_cursor && y >= height - 2; // the cursor: the last two scan lines
        for (int x = 0; x < look.cell_width; ++x) {
            bool ink = false;
            // Bit 7 is the leftmost pixel. Column 8 exists only in wider cells and stays
            // background except for the line glyphs, whose horizontal strokes would otherwise
            // break between cells.
            if (x < VgaGlyphWidth)
                ink = ((bits >> (7 - x)) & 1) != 0;
            else if (line_glyph)
                ink = (bits & 1) != 0;
            line[x] = ink || cursor_line ? shown.foreground : shown.background;
        }
    }
}

} // namespace

std::uint32_t dac_colour(const Palette& registers, int reg)
{
    const auto scale = [&](int offset) {
        const int component = registers[static_cast<std::size_t>(reg * 3 + offset)] & 63;
        // Widens 6 bits to 8, adding 31 to round to nearest: 63 gives 255, 42 gives 170 and 21
        // gives 85.
        return static_cast<std::uint32_t>((component * 255 + 31) / 63);
    };
    return scale(0) << 16 | scale(1) << 8 | scale(2);
}

TextColours register_colours(const Palette& registers)
{
    TextColours colours{};
    for (std::size_t colour = 0; colour < colours.size(); ++colour)
        colours[colour] = dac_colour(registers, AttributeRegister[colour]);
    return colours;
}

void draw_text_cells(std::span<const TextCell> cells, int columns, const TextColours& colours,
                     const VgaLook& look, PixelCanvas& canvas, std::span<const CellRgb> rgb)
{
    // Zero columns give no rows instead of a division by zero. A partial last row is dropped: 170
    // cells at 80 columns draw two rows.
    const int rows = columns > 0 ? static_cast<int>(cells.size()) / columns : 0;
    canvas.width = columns * look.cell_width;
    canvas.height = rows * cell_height(look);
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height), 0);
    // The 24-bit colours count only when there is one for every cell; a span of another length is
    // ignored.
    const bool with_rgb = rgb.size() == cells.size();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // The look's cursor position is 1-based, the loop's is 0-based.
            const bool with_cursor = look.cursor_shown && column + 1 == look.cursor_column && row + 1 == look.cursor_row;
            const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
            draw_cell(cells[index], with_rgb ? &rgb[index] : nullptr, column * look.cell_width, row * cell_height(look),
                      colours, look, with_cursor, canvas);
        }
}

void draw_text_cells(std::span<const TextCell> cells, int columns, const Palette& registers, const VgaLook& look,
                     PixelCanvas& canvas)
{
    draw_text_cells(cells, columns, register_colours(registers), look, canvas);
}
