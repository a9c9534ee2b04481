// The art view of files named on the command line: each file's canvas (art_canvas.h)
// in a window of every row but the last, with the keys of less (art_keys.h), a status
// line on the last row, an info panel of its SAUCE record and a help page. No
// questions, intro or music.
#pragma once

#include <string>
#include <vector>

#include "art_load.h"

// Rows one notch of the mouse wheel scrolls.
constexpr int WheelRows = 3;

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
};

struct ArtViewState {
    std::vector<std::string> Files; // as named; "-" is standard input
    int FileIndex = 0;
    ArtPiece Piece;
    std::string ReadError; // why the current file could not be shown, if it could not
    int TopRow = 0;        // canvas row on screen row 1
    int LeftColumn = 0;    // canvas column on screen column 1
    bool InfoShown = false;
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
};

inline ArtViewState ArtView{};

// Shows the files, the first one first, until q or Escape. The text layer is started;
// the screen is left with the last view above the last row and the cursor on it.
void view_art_files(const std::vector<std::string>& files, const std::string& start_command = {});

// The parts of the key loop, for tests: the current file's canvas, one key (a
// character, or 0 and a scan code) acted on, the screen drawn. act_on_art_key returns
// false for a key that leaves; typed_together says another key came with this one
// (Alt and a key, or ESC ( as one sequence), which makes an Escape a prefix.
void open_art_file(int index);
bool act_on_art_key(std::uint8_t character, std::uint8_t scan, bool typed_together = false);
void draw_art_view();

// The window on the canvas: its rows and columns, and the moves within it.
int view_rows();
int view_columns();
int last_top();
int last_left();
void scroll_to(int top, int left);
