// The art view of files named on the command line: each file's canvas (art_canvas.h)
// in a window of every row but the last, with the keys of less (art_keys.h), a status
// line on the last row, an info panel of its SAUCE record, a help page, and a list of
// the files (an artpack's members among them) to pick from, the art as pixels where the
// terminal shows them (art_pixel_view.h). No
// questions, intro or music.
#pragma once

#include <string>
#include <vector>

#include "art_keys.h"
#include "art_view_state.h"
#include "art_window.h"

// Shows the files, the first one first, until q or Escape. The text layer is started;
// the screen is left with the last view above the last row and the cursor on it.
// The art view's program-wide state (the view's and the list's) as at program start.
void reset_art_view_state();

void view_art_files(const std::vector<std::string>& files, const std::string& start_command = {},
                    bool pixels = false);

// The view's screen drawn for the current state: the part of the key loop (with
// act_on_art_key, art_keys.h) that tests use.
void draw_art_view();
