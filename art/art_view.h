// The art view of files named on the command line: each file's canvas (art_canvas.h)
// scrolled in a 24-row window with the keys of a pager, a status line on row 25, an
// info panel of its SAUCE record, n and p to go from file to file (an artpack's
// members among them), l a list of them to pick from, P the canvas as pixels on a
// terminal with a graphics protocol, q or Escape to leave. No questions, intro or music.
#pragma once

#include <string>
#include <vector>

#include "art_entries.h"
#include "art_load.h"

constexpr int ArtViewRows = 24;
// Rows one notch of the mouse wheel scrolls.
constexpr int WheelRows = 3;
// Columns Left and Right move a canvas wider than the screen.
constexpr int SidewaysColumns = 8;

struct ArtViewState {
    std::vector<ArtEntry> Entries; // the files named, a pack's members in its place
    std::vector<std::string> Files; // the entries' names, as the status line shows them
    int FileIndex = 0;
    ArtPiece Piece;
    std::string ReadError; // why the current file could not be shown, if it could not
    int TopRow = 0;        // canvas row on screen row 1
    int LeftColumn = 0;    // canvas column on screen column 1
    bool InfoShown = false;
    // The canvas shown as pixels (P), where the terminal has a graphics protocol; a
    // note for the status line until the next key (why there are no pixels).
    bool Pixels = false;
    std::string Notice;
};

inline ArtViewState ArtView{};

// Shows the files, the first one first, until q or Escape. The text layer is started;
// the screen is left with the last view on rows 1-24 and the cursor on row 25.
void view_art_files(const std::vector<std::string>& files, bool pixels = false);

// The parts of the key loop, for tests: the current file's canvas, one key (a
// character, or 0 and a scan code) acted on, the screen drawn. act_on_key returns
// false for a key that leaves.
void open_art_file(int index);
bool act_on_art_key(std::uint8_t character, std::uint8_t scan);
void draw_art_view();
// In pixel mode, the picture of the view's part of the canvas over the page drawn.
void show_art_pixels();
