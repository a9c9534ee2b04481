// The art view's window on the current canvas: as large as the terminal (every row but
// the last, which is the status line), never below the 20 x 5 the view is drawn at;
// the moves within it, kept inside the canvas; and a file opened into it.
#pragma once

#include "art_view_state.h"

// The screen the view is drawn on, and the window's rows and columns.
int screen_columns();
int screen_rows();
int view_rows();
int view_columns();
// The window's last top row and left column on the current canvas.
int last_top();
int last_left();
void scroll_to(int top, int left);

// Reads the file named at index (or standard input) into the view, at its top; a file
// that cannot be read shows an empty canvas and why on the status line.
void open_art_file(int index);
