// The art view's pixels (the key P): the window's part of the canvas as --png draws it,
// over the page, on a terminal whose graphics query finds a protocol for it; elsewhere
// the status line says why not.
#pragma once

// P: the pixels on, or why not on the status line; again, the text back.
void toggle_art_pixels();
// With the pixels on, the picture of the window over the page drawn (after each drawing).
void show_art_pixels();
