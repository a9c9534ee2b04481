// The art view's program-wide state: the files named and the current one's canvas,
// where the window stands on it, the help page's wait, the prompt being typed, the
// last search and the status line's message. ArtView = ArtViewState() resets it.
#pragma once

#include <string>
#include <vector>

#include "art_entries.h"
#include "art_load.h"

// What the status line is taking in, when it is a prompt.
enum class ArtPrompt { none, search_forward, search_back, colon, escape };

struct ArtSearchState {
    std::string Pattern;   // code page 437, as typed; empty before the first search
    bool Backward = false; // the direction of the last search
    int MatchRow = -1;     // the row the last match brought into view, -1 for none
    bool Highlight = true; // matches shown highlighted (ESC u turns it off and on)
};

// The help page stands in for the file while it shows; the file waits here.
struct ArtHelpState {
    bool Shown = false;
    ArtPiece File;
    int TopRow = 0;
    int LeftColumn = 0;
    bool Loading = false; // the file was being read
};

struct ArtViewState {
    std::vector<ArtEntry> Entries;  // the files named, a pack's members in its place
    std::vector<std::string> Files; // the entries' names, as the status line shows them; "-" is standard input
    int FileIndex = 0;
    ArtPiece Piece;
    std::string ReadError; // why the current file could not be shown, if it could not
    int TopRow = 0;        // canvas row on screen row 1
    int LeftColumn = 0;    // canvas column on screen column 1
    bool InfoShown = false;
    bool Pixels = false; // the window shown as pixels (art_pixel_view.h)
    ArtHelpState Help;
    ArtPrompt Prompt = ArtPrompt::none;
    std::string Typed; // the prompt's text so far
    std::string Count; // the digits typed before a command
    int HalfRows = 0;  // rows d and u move; 0 for half the window
    ArtSearchState Search;
    std::string Message;       // on the status line until the next key
    bool MessageAlone = false; // the message takes the whole status line
    // Typed on opening each file, as less's +cmd: "+50" opens at row 50.
    std::string StartKeys;
    // The current file goes on being read a chunk at a time while the view shows its
    // first rows (between keys, and as far as a key needs).
    ArtLoad Load;
    bool Loading = false;
    bool Arriving = false; // standard input still coming in, read as it comes
    bool FirstWindowShown = false; // on the terminal, before the rest is read
};

extern ArtViewState ArtView; // defined in art_view.cpp, so it is built once

// The current canvas's rows that can be shown: all of them once it is read, the rows
// no later byte can change while it is being read.
inline int shown_canvas_rows()
{
    return ArtView.Loading ? art_rows_final(ArtView.Load) : ArtView.Piece.Canvas.Rows;
}
