// The art view's canvas: a file as a terminal with unlimited scrollback shows it once
// the file has been printed. The file goes through the ANSI text device on a fresh
// page; every row that scrolls off the top is kept, and the page's rows follow at the
// end (trailing blank rows dropped). Cursor moves act on the current page, as on a
// terminal, so art that continues a line with ESC[A or wraps at the right edge lands
// where it was drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sauce_info.h"
#include "text_screen.h"

// Rows a canvas holds at most (about 16 MB of cells at 80 columns): real art is a few
// thousand rows at the most. A file that goes on past them is cut, and a marked row
// ends the canvas.
constexpr int ArtRowCap = 100000;
// Widths a SAUCE record may declare and the canvas takes; others leave it 80 wide.
constexpr int ArtMaxColumns = 1000;

struct ArtCanvas {
    int Columns = ScreenColumns;
    int Rows = 0;
    std::vector<TextCell> Cells; // Rows x Columns, row after row
    bool Cut = false;            // the file went on past ArtRowCap rows
    bool IceColours = false;     // bit 7 of an attribute is a bright background
};

// One file of the art view: its SAUCE record and its canvas.
struct ArtPiece {
    SauceInfo Sauce;
    ArtCanvas Canvas;
};

// The canvas of a whole file held in memory.
void read_art_bytes(std::string_view file_bytes, ArtPiece& piece);
// The same for a file on disk, read in pieces (never whole, so a huge file costs
// only its canvas). False with a reason when it is not a regular file or cannot be
// read; a read that fails later ends the text there.
bool read_art_file(const std::string& path, ArtPiece& piece, std::string& error);

// The cell of a canvas row and column (0-based).
inline const TextCell& canvas_cell(const ArtCanvas& canvas, int row, int column)
{
    return canvas.Cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.Columns) +
                        static_cast<std::size_t>(column)];
}
