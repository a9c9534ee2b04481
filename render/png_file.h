// PNG pictures in the VGA text look, written with libpng: a drawn pixel canvas (the
// screenshots), or text cells of any number of rows, drawn and written a band of rows
// at a time so that a tall canvas never needs all its pixels at once (the art view's
// export). A picture is a new file that takes the name's place only when complete: a
// failed or stopped write leaves no partial picture and keeps what was there.
#pragma once

#include <csignal>
#include <span>
#include <string>

#include "vga_text.h"

bool write_png(const std::string& path, const PixelCanvas& canvas, std::string& error);

// Cells `columns` to a row drawn as draw_text_cells draws them: columns x cell width
// by rows x 16 pixels. A stop flag that a signal sets ends the picture between bands
// of rows, leaving no file behind.
bool write_text_png(const std::string& path, std::span<const TextCell> cells, int columns, const Palette& registers,
                    const VgaLook& look, std::string& error, const volatile std::sig_atomic_t* stop = nullptr);
