// The engine of the art view's keys (the table is art_key_table.h): a key read is
// looked up by its prefix (none, ':' or Escape), its character and its scan code;
// digits before it are its count; the search prompt edits its text on the status line
// until Enter. A file entered gets the start command's keys (+N, +G, +/TEXT).
#pragma once

#include <cstdint>

// One key (a character, or 0 and a scan code) acted on: false for a key that leaves.
// typed_together says another key came with this one (Alt and a key, or ESC ( as one
// sequence), which makes an Escape a prefix.
bool act_on_art_key(std::uint8_t character, std::uint8_t scan, bool typed_together = false);

// Opens the file named at index and types the start command's keys on it.
void enter_art_file(int index);
