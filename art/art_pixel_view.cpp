/*
 * Switches the pixel picture on and off and sends it to the console. The toggle only sets the flag
 * or a message; the picture goes out when show_art_pixels next runs, after the page is drawn.
 */
#include "art_pixel_view.h"

#include <algorithm>

#include "art_pixels.h"
#include "art_screen.h"
#include "art_view_state.h"
#include "art_window.h"
#include "text_screen.h"

void toggle_art_pixels()
{
    if (ArtView.Pixels) {
        ArtView.Pixels = false;
        // An empty picture replaces the one last sent.
        console().show_pixels(Screen, {});
        return;
    }
    const PixelSupport support = console().pixel_support();
    if (support.protocol == PixelProtocol::none)
        ArtView.Message = "no pixels: " + support.why_not;
    else
        ArtView.Pixels = true;
}

void show_art_pixels()
{
    if (!ArtView.Pixels) return;
    const PixelSupport support = console().pixel_support();
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    // One row fewer than the screen has, which keeps the status line uncovered.
    const PixelWindow window =
        pixel_window(canvas, ArtView.TopRow, ArtView.LeftColumn, support, screen_columns(), screen_rows() - 1);
    const PixelCanvas picture = draw_pixel_window(canvas, window);
    console().show_pixels(Screen, support.protocol == PixelProtocol::kitty ? kitty_picture(picture, window)
                                                                           : sixel_picture(picture));
}
