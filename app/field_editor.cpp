// The field editor. It knows no cursor movement, insert mode or validation: every
// byte but Backspace is stored while the field has room, control bytes included, so
// an answer ended with Enter before the field is full carries that 13.
#include "field_editor.h"

#include <cstdint>

#include "app_state.h"
#include "key_codes.h"
#include "menu_key.h"
#include "text_screen.h"

namespace {

constexpr int TextColour = Colour::LightGrey;
constexpr int DotColour = Colour::DarkGrey; // the placeholder's own colour

// Only the low byte of the field's place reaches the cursor.
void goto_field(int column)
{
    goto_cell(column & 0xFF, App.FieldRow & 0xFF);
}

void remove_last_character()
{
    const int n = App.FieldText.size();
    const int p = n > 0 ? App.FieldColumn + n - 1 : App.FieldColumn;
    goto_field(p);
    set_text_colour(DotColour);
    write_text(std::uint8_t{'.'});
    if (n > 0) --App.FieldText.length;
    goto_field(p);
}

// What one key byte does to the field: Backspace removes the last character and
// restores its dot, any other byte is stored and drawn while there is room.
void field_key(std::uint8_t key)
{
    if (key == KeyBackspace) {
        remove_last_character();
    } else if (App.FieldText.size() < App.FieldWidth) {
        App.FieldText.append(key);
        goto_field(App.FieldColumn);
        set_text_colour(TextColour);
        write_text(App.FieldText);
    }
}

} // namespace

void edit_field()
{
    if (App.KeyFlags.escape) return;
    goto_field(App.FieldColumn);
    do {
        read_menu_key();
        field_key(App.LastKey[0]);
        if (App.KeyFlags.escape) App.KeyFlags.enter = 1;
    } while (!App.KeyFlags.enter);
}
