// The list window: five catalogue entries at a time in the bracketed rows 17-21 of the
// list screen, one of them highlighted. Every drawn row reads the file's SAUCE record
// again to decide between its title and author and a placeholder.
#pragma once

#include <string_view>

constexpr int ListRows = 5;
constexpr int ListTopRow = 16; // window row r is screen row 16 + r
constexpr int ListColumn = 6;

struct ListWindow {
    int CurrentRow = 0;   // 1-5 once shown
    int WindowOffset = 0; // entries above the window; row r shows slot WindowOffset + r
};

inline ListWindow Window{};

// "no description", 20 blanks, "no artist"; the wide one also covers the rest of the
// author field, as much as a row with a record covers.
constexpr std::string_view ShortPlaceholder = "no description                    no artist";
constexpr std::string_view WidePlaceholder = "no description                    no artist           ";

void draw_list_row(int row, bool highlighted, std::string_view placeholder);
void show_list_window();
void redraw_list_window(int offset, int highlight_row);
void move_selection_down();
void move_selection_up();
void restore_list_screen();
int CurrentEntry();
