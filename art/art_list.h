// The art view's list of its entries (the key l): one row each, its name, format, SAUCE
// title and author, or why it cannot be shown; Up and Down (or j and k), Page Up and
// Page Down, Home and End move the highlight, Enter shows the entry, Escape, q or l
// close the list.
#pragma once

#include <cstdint>

#include "text_screen.h"

void open_art_list();
// The list drawn over the view's rows (the view's `columns` wide).
void draw_art_list(TextCell* cells, int columns);
// One key acted on: the entry picked, or -1 while the list stays or has been closed.
int act_on_art_list_key(std::uint8_t character, std::uint8_t scan);
