// The application's flow and main menu: start-up, the menu loop and the key reader
// that the menu and the field editor share.
#pragma once

// Clears the flags, reads one key byte into LastKey and sets the flag of that byte
// alone: 27 escape, 13 enter, "H" up, "P" down, "K" left, "M" right.
void read_menu_key();

void start_up();
void show_menu_screen();
void draw_menu_items();
// Runs until the user quits with Escape or the last item.
void main_menu();
