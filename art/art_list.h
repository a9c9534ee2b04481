// The art view's list of its entries (the key l): one row each, its name, format, SAUCE
// title and author, or why it cannot be shown; Up and Down (or j and k), Page Up and
// Page Down, Home and End move the highlight, Enter shows the entry, Escape, q or l
// close the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art_entries.h"
#include "text_screen.h"

struct ArtListState {
    bool Shown = false;
    int Index = 0; // the highlighted entry
    int Top = 0;   // the first entry shown
    int Rows = 20; // the entries the list shows at once, as the window has room
    std::vector<std::string> Names;
    std::vector<ArtEntrySummary> Summaries;
};

inline ArtListState ArtList{};

// Opens the list over the entries (shown by these names), the current one highlighted.
void open_art_list(const std::vector<ArtEntry>& entries, const std::vector<std::string>& names, int current);
// The list drawn over the top rows of a window `columns` wide and `rows` high, the
// rows cells are drawn on (as many entries as fit).
void draw_art_list(TextCell* cells, CellRgb* rgb, int columns, int rows);
// One key acted on: the entry picked, or -1 while the list stays or has been closed.
int act_on_art_list_key(std::uint8_t character, std::uint8_t scan);
