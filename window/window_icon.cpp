#include "window_icon.h"

#include <array>

namespace {

constexpr int IconColumns = 4;

using IconCells = std::array<TextCell, IconColumns * 2>;

// Yellow "Zol" and a light cyan note on blue over light red shades.
constexpr IconCells ZolappCells = {
    {{'Z', 0x1E}, {'o', 0x1E}, {'l', 0x1E}, {0x0E, 0x1B}, {0xDB, 0x1C}, {0xB2, 0x1C}, {0xB1, 0x1C}, {0xB0, 0x1C}}};
// White "Vis" and a yellow sun on magenta over light cyan shades.
constexpr IconCells VistrelCells = {
    {{'V', 0x5F}, {'i', 0x5F}, {'s', 0x5F}, {0x0F, 0x5E}, {0xB0, 0x5B}, {0xB1, 0x5B}, {0xB2, 0x5B}, {0xDB, 0x5B}}};

} // namespace

PixelCanvas program_icon(std::string_view program, int scale)
{
    PixelCanvas cells;
    VgaLook look;
    look.cell_width = 8;
    draw_text_cells(program == "vistrel" ? VistrelCells : ZolappCells, IconColumns, vga_default_palette(), look, cells);
    PixelCanvas icon;
    icon.width = cells.width * scale;
    icon.height = cells.height * scale;
    icon.pixels.resize(static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height));
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            icon.pixels[static_cast<std::size_t>(y * icon.width + x)] =
                cells.pixels[static_cast<std::size_t>((y / scale) * cells.width + x / scale)];
    return icon;
}
