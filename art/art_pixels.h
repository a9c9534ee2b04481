// The art view's pixels: the part of the canvas the view shows, drawn as vistrel --png
// draws it (the file's own palette, font and colours), in the bytes of the terminal's
// graphics protocol: kitty's (the PNG itself, in base64 pieces) or sixels (DEC's six
// rows a band, the picture's colours as its registers). Pure: the art view hands the
// bytes to the console, which knows where they go.
#pragma once

#include <string>

#include "art_canvas.h"
#include "console.h"
#include "vga_text.h"

// The cells of the canvas that the picture holds, from its top-left one.
struct PixelWindow {
    int top = 0;
    int left = 0;
    int rows = 0;
    int columns = 0;
    // Kitty's cells to scale the picture into, where the display did not tell its cell
    // size (0: shown at its own size).
    int scaled_columns = 0;
    int scaled_rows = 0;
};

// The window that fits `display_columns` x `display_rows` cells of the display at the
// picture's own size, from the canvas's row top and column left on.
PixelWindow pixel_window(const ArtCanvas& canvas, int top, int left, const PixelSupport& display, int display_columns,
                         int display_rows);

// The window's cells drawn as --png draws the canvas (art_png.h), unstretched.
PixelCanvas draw_pixel_window(const ArtCanvas& canvas, const PixelWindow& window);

// The picture in kitty's graphics protocol: a PNG sent whole with the picture's place
// (the cursor, which it leaves where it was), no answers asked for.
std::string kitty_picture(const PixelCanvas& picture, const PixelWindow& window);
// The picture as a sixel stream: its colours as registers (at most 256), raster
// attributes, then six rows at a time, runs packed.
std::string sixel_picture(const PixelCanvas& picture);
