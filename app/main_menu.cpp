#include "main_menu.h"

#include <array>
#include <string_view>

#include "app_state.h"
#include "form_engine.h"
#include "images.h"
#include "key_codes.h"
#include "opening.h"
#include "text_screen.h"

namespace {

struct MenuItem {
    std::string_view text;
    int column;
    int row;
};

constexpr int QuitItem = 4;

// The item texts cover the item area of the menu image exactly.
constexpr std::array<MenuItem, 5> MenuItems = {{
    {"MuSIC app", 68, 18},
    {"Art app", 69, 19},
    {"Coder app", 68, 20},
    {"LiT app", 69, 21},
    {"Quit Re Ve RU", 66, 22},
}};

} // namespace

void read_menu_key()
{
    App.KeyFlags = KeyFlagSet{};
    const std::uint8_t key = read_key();
    App.LastKey.clear();
    App.LastKey.append(key);
    // The byte alone is compared: a typed capital H, P, K or M is the same byte as
    // the second half of an arrow key and sets the same flag.
    switch (key) {
    case KeyEscape: App.KeyFlags.escape = 1; break;
    case KeyEnter: App.KeyFlags.enter = 1; break;
    case ScanUp: App.KeyFlags.up = 1; break;
    case ScanDown: App.KeyFlags.down = 1; break;
    case ScanLeft: App.KeyFlags.left = 1; break;
    case ScanRight: App.KeyFlags.right = 1; break;
    default: break;
    }
}

void start_up()
{
    set_cursor_visible(false);
    play_opening();
}

void show_menu_screen()
{
    clear_screen();
    show_image(MenuScreen);
}

void draw_menu_items()
{
    for (int i = 0; i < static_cast<int>(MenuItems.size()); ++i) {
        const int distance = i > App.MenuIndex ? i - App.MenuIndex : App.MenuIndex - i;
        set_text_colour(distance == 0 ? 15 : distance == 1 ? 7 : 8);
        goto_cell(MenuItems[i].column, MenuItems[i].row);
        write_text(MenuItems[i].text);
    }
}

void main_menu()
{
    for (;;) {
        show_menu_screen();
        // The image leaves the box's right border on row 22 blank.
        goto_cell(80, 22);
        set_text_colour(12);
        write_text(std::uint8_t{179});
        do {
            draw_menu_items();
            read_menu_key();
            if (App.LastKey[0] == KeyRepaint) repaint_screen();
            if (App.KeyFlags.up) --App.MenuIndex;
            if (App.KeyFlags.down) ++App.MenuIndex;
            if (App.MenuIndex > QuitItem) App.MenuIndex = 0;
            if (App.MenuIndex < 0) App.MenuIndex = QuitItem;
            if (App.KeyFlags.escape) App.KeyFlags.enter = 1;
        } while (!App.KeyFlags.enter);
        if (App.KeyFlags.escape) return;

        set_cursor_visible(true);
        App.KeyFlags = KeyFlagSet{};
        if (App.MenuIndex < QuitItem) run_form(App.MenuIndex);
        // An Escape inside the form leads back to the menu, not out of the program.
        App.KeyFlags.escape = App.MenuIndex == QuitItem ? 1 : 0;
        set_cursor_visible(false);
        if (App.KeyFlags.escape) return;
    }
}
