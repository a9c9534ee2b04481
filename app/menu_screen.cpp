/*
 * Draws the menu in two layers: the stored image, then the five item texts over it. The highlight
 * is not kept here but read from App.MenuIndex at each drawing, so a caller changes the index and
 * draws the items again without repeating the image.
 */
#include "menu_screen.h"

#include <array>
#include <string_view>

#include "app_state.h"
#include "images.h"
#include "text_screen.h"

namespace {

struct MenuItem {
    std::string_view text;
    int column;
    int row;
};

// The item texts cover the item area of the menu image exactly.
constexpr std::array<MenuItem, QuitItem + 1> MenuItems = {{
    {"MuSIC app", 68, 18},
    {"Art app", 69, 19},
    {"Coder app", 68, 20},
    {"LiT app", 69, 21},
    {"Quit Re Ve RU", 66, 22},
}};

} // namespace

void show_menu_screen()
{
    clear_screen();
    show_image(MenuScreen);
}

void draw_menu_items()
{
    for (int i = 0; i < static_cast<int>(MenuItems.size()); ++i) {
        // With item 1 chosen, items 0 to 4 have the distances 1, 0, 1, 2 and 3.
        const int distance = i > App.MenuIndex ? i - App.MenuIndex : App.MenuIndex - i;
        set_text_colour(distance == 0 ? Colour::White : distance == 1 ? Colour::LightGrey : Colour::DarkGrey);
        goto_cell(MenuItems[i].column, MenuItems[i].row);
        write_text(MenuItems[i].text);
    }
}
