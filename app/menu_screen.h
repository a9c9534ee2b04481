// The menu's screen: the menu image and the five item texts drawn over it, the
// highlighted one brightest and its neighbours dimmer.
#pragma once

constexpr int QuitItem = 4; // the last of the menu items 0-4

void show_menu_screen();
// The items around App.MenuIndex: white, light grey beside it, dark grey further away.
void draw_menu_items();
