// Drawing the art view on a page of any size: every row but the last a window on the
// current canvas at the view's top row and left column, the matches of the last search
// highlighted, the info panel over the window when it is open, and the last row the
// status line (or the prompt being typed, or a message).
#pragma once

#include "text_screen.h"

// Cells to draw on: rows x columns, row after row, and their 24-bit colours beside
// them (none for a page without the plane).
struct ViewCells {
    TextCell* cells = nullptr;
    CellRgb* rgb = nullptr;
    int columns = 0;
    int rows = 0;
};

void draw_view(ViewCells view);
// The last row blank, as the view leaves the screen for the shell's prompt.
void clear_last_row(ViewCells view);
// The text the prompt shows (a search being typed, a prefix, a count), "" for none.
std::string prompt_text();
