// The art view's canvas as a PNG picture in the VGA text look, as art archives show
// pieces: every row of the canvas, 9 x 16 (or 8 x 16) pixel cells, the VGA colours,
// iCE colours when the file's SAUCE record asks for them.
#pragma once

#include <csignal>
#include <string>

#include "art_canvas.h"

// A stop flag that a signal sets ends the picture unwritten (see write_text_png).
bool write_art_png(const ArtCanvas& canvas, const std::string& path, int cell_width, std::string& error,
                   const volatile std::sig_atomic_t* stop = nullptr);
