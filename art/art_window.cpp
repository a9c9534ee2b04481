#include "art_window.h"

#include <algorithm>

#include "art_input.h"
#include "command_line.h"
#include "text_screen.h"

// The screen the view is drawn on: the console's, and never below its smallest.
int screen_columns() { return std::max(console_columns(), ArtViewMinimum.Columns); }
int screen_rows() { return std::max(console_rows(), ArtViewMinimum.Rows); }

int view_rows() { return screen_rows() - 1; }
int view_columns() { return screen_columns(); }
int last_top() { return std::max(0, ArtView.Piece.Canvas.Rows - view_rows()); }
int last_left() { return std::max(0, ArtView.Piece.Canvas.Columns - view_columns()); }

void scroll_to(int top, int left)
{
    ArtView.TopRow = std::clamp(top, 0, last_top());
    ArtView.LeftColumn = std::clamp(left, 0, last_left());
}

void open_art_file(int index)
{
    ArtView.FileIndex = index;
    ArtView.ReadError.clear();
    ArtView.TopRow = ArtView.LeftColumn = 0;
    ArtView.InfoShown = false;
    ArtView.Search.MatchRow = -1;
    const auto at = static_cast<std::size_t>(index);
    const std::string& name = ArtView.Files[at];
    // Standard input is read as a file named; a pack's member from the pack in memory.
    const bool loaded = name == StandardInputOperand || at >= ArtView.Entries.size()
                            ? read_named_art(name, ArtView.Piece, ArtView.ReadError)
                            : load_art_entry(ArtView.Entries[at], ArtView.Piece, ArtView.ReadError);
    if (!loaded) {
        ArtView.Piece = ArtPiece{};
        read_art_bytes({}, ArtView.Piece);
    }
}
