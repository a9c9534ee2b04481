// The art view's window on the current canvas: as large as the terminal (every row but
// the last, which is the status line), never below the 20 x 5 the view is drawn at;
// the moves within it, kept inside the canvas; and a file opened into it.
#pragma once

#include "art_view_state.h"

// The window's rows and columns.
int view_rows();
int view_columns();
// The window's last top row and left column on the current canvas.
int last_top();
int last_left();
void scroll_to(int top, int left);

// Opens the file named at index (or standard input) in the view, at its top, read as
// far as its first window: the rest is read by load_more_art and need_art_rows. A file
// that cannot be read shows an empty canvas and why on the status line.
void open_art_file(int index);
// Reads the next chunk of the file being read: false once it is all read.
bool load_more_art();
// Reads on until `rows` rows can be shown, the file is all read, or a key is typed
// (a long wait shows on the status line how far it has come).
void need_art_rows(int rows);
// The file read to its end (a key typed meanwhile stops it where it is).
void need_all_art_rows();
// Ends the reading where it is, as when the view leaves the file.
void stop_art_load();
