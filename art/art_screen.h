// Drawing the art view on a page of any size: every row but the last a window on the
// current canvas at the view's top row and left column, the matches of the last search
// highlighted, the info panel over the window when it is open, and the last row the
// status line (or the prompt being typed, or a message).
#pragma once

#include <string>
#include <string_view>

#include "text_screen.h"

// Cells to draw on: rows x columns, row after row, and their 24-bit colours beside
// them (none for a page without the plane).
struct ViewCells {
    TextCell* cells = nullptr;
    CellRgb* rgb = nullptr;
    int columns = 0;
    int rows = 0;
};

// The screen the view is drawn on: the console's (its rows in the font the file is
// shown in, for a display that draws pixels), and never below its smallest.
int screen_columns();
int screen_rows();

// The view drawn for the current state on a page as large as the screen, and on the
// 80 x 25 page too, which a console shows in its place while the terminal has shrunk
// since (until the resize comes as a key and the view is drawn again).
void draw_art_view();
void draw_view(ViewCells view);
// Text from a 1-based column of a row on, padded with blanks to width, cut at the
// view's edges (and its 24-bit colours taken away).
void put_view_text(ViewCells view, int column, int row, std::string_view text, std::uint8_t attribute, int width);
// The last row blank, as the view leaves the screen for the shell's prompt.
void clear_last_row(ViewCells view);
// The text the prompt shows (a search being typed, a prefix, a count), "" for none.
std::string prompt_text();
