// PNG pictures in the VGA text look, written with libpng: a drawn pixel canvas (the
// screenshots), or text cells of any number of rows, drawn and written a band of rows
// at a time so that a tall canvas never needs all its pixels at once (the art view's
// export). A file is written under a temporary name beside it and renamed into place
// when complete: a failed write leaves no partial picture and keeps what was there.
#pragma once

#include <span>
#include <string>

#include "vga_text.h"

bool write_png(const std::string& path, const PixelCanvas& canvas, std::string& error);

// Cells `columns` to a row drawn as draw_text_cells draws them: columns x cell width
// by rows x 16 pixels.
bool write_text_png(const std::string& path, std::span<const TextCell> cells, int columns, const Palette& registers,
                    const VgaLook& look, std::string& error);
