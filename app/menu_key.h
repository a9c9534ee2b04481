// The key reader of the menu and the field editor: one key byte a call, turned into
// the one-shot key flags both of them test.
#pragma once

// Clears the flags, reads one key byte into LastKey and sets the flag of that byte
// alone: 27 escape, 13 enter, "H" up, "P" down, "K" left, "M" right.
void read_menu_key();
