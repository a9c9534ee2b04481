// PNG pictures in the VGA text look, written with libpng: a drawn pixel canvas (the
// screenshots), or text cells of any number of rows, drawn and written a band of rows
// at a time so that a tall canvas never needs all its pixels at once (the art view's
// export). A picture is a new file that takes the name's place only when complete: a
// failed or stopped write leaves no partial picture and keeps what was there.
#pragma once

#include <csignal>
#include <cstdint>
#include <span>
#include <string>

#include "vga_text.h"

bool write_png(const std::string& path, const PixelCanvas& canvas, std::string& error);

// What a picture of text cells is drawn from.
struct TextPicture {
    std::span<const TextCell> cells;
    std::span<const CellRgb> rgb; // beside each cell, or empty
    int columns = ScreenColumns;
    TextColours colours = register_colours(vga_default_palette());
    VgaLook look;
    // Pixel rows shown `stretch` times as tall (stretch_of_crt), 1 for square pixels.
    double stretch = 1.0;
};

// How much taller a CRT drew a pixel than wide: it stretched the text mode's scan lines
// (400 or 350) to 3/4 of the width of its 80 columns.
double stretch_of_crt(int cell_width, int scan_lines);
// The picture's height in pixels: rows x cell height, stretched.
std::int64_t picture_height(const TextPicture& picture);

// The cells `columns` to a row drawn as draw_text_cells draws them: columns x cell
// width by picture_height pixels, each pixel row repeated as the stretch asks (nearest
// row). A stop flag that a signal sets ends the picture between bands of rows,
// leaving no file behind.
bool write_text_png(const std::string& path, const TextPicture& picture, std::string& error,
                    const volatile std::sig_atomic_t* stop = nullptr);
// The same for cells in the colours of the registers, unstretched.
bool write_text_png(const std::string& path, std::span<const TextCell> cells, int columns, const Palette& registers,
                    const VgaLook& look, std::string& error, const volatile std::sig_atomic_t* stop = nullptr);
