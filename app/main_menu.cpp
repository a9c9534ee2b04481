#include "main_menu.h"

#include <cstdint>

#include "app_state.h"
#include "form_engine.h"
#include "key_codes.h"
#include "menu_key.h"
#include "menu_screen.h"
#include "opening.h"
#include "text_screen.h"

void start_up()
{
    set_cursor_visible(false);
    play_opening();
}

void main_menu()
{
    for (;;) {
        show_menu_screen();
        // The image leaves the box's right border on row 22 blank.
        goto_cell(80, 22);
        set_text_colour(Colour::LightRed);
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
