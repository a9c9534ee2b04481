#include "list_window.h"

#include "catalogue.h"
#include "images.h"
#include "sauce_reader.h"
#include "text_screen.h"
#include "uncrunch.h"

namespace {

void set_row_colours(bool highlighted)
{
    set_text_colour(highlighted ? Colour::LightRed : Colour::White);
    set_text_background(highlighted ? Colour::Red : Colour::Black);
}

void normal_colours() { set_row_colours(false); }

// A record's title and author show every byte as its glyph. Written as text, a carriage
// return, line feed or backspace in them would move the cursor off its place in the row
// (over the image's brackets, into the rows below) and a bell would sound at every
// drawing of the row.
void write_record_text(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 7 || byte == 8 || byte == 10 || byte == 13) {
            cell_at(cursor_column(), cursor_row()) = TextCell{byte, Screen.CurrentAttribute};
            goto_cell(cursor_column() + 1, cursor_row());
        } else {
            write_text(byte);
        }
    }
}

} // namespace

int CurrentEntry() { return Window.WindowOffset + Window.CurrentRow; }

void draw_list_row(int row, bool highlighted, std::string_view placeholder)
{
    const CatalogueEntry& entry = catalogue_slot(Window.WindowOffset + row);
    set_row_colours(highlighted);
    goto_cell(ListColumn, ListTopRow + row);
    write_text(entry.Name);
    write_text("   ");
    // decided by reading the file anew on every drawing; the texts come from the
    // catalogue
    if (read_sauce(entry.DiskName.view())) {
        write_record_text(entry.Title.view());
        write_text("  ");
        write_record_text(entry.Author.view());
    } else {
        write_text(placeholder);
    }
}

void show_list_window()
{
    for (int row = 1; row <= ListRows; ++row) draw_list_row(row, false, ShortPlaceholder);
    Window.CurrentRow = 1;
    draw_list_row(1, true, ShortPlaceholder);
    normal_colours();
}

// Draws the five rows of the window at the offset, which becomes the window's own.
void redraw_list_window(int offset, int highlight_row)
{
    Window.WindowOffset = offset;
    for (int row = 1; row <= ListRows; ++row) {
        draw_list_row(row, row == highlight_row, WidePlaceholder);
        if (row == highlight_row) normal_colours();
    }
}

void move_selection_down()
{
    if (catalogue_slot(CurrentEntry() + 1).Name.empty()) return; // on the last entry
    ++Window.CurrentRow;
    if (Window.CurrentRow == ListRows + 1) {
        redraw_list_window(Window.WindowOffset + 1, ListRows);
        Window.CurrentRow = ListRows;
    }
    draw_list_row(Window.CurrentRow, true, WidePlaceholder);
    draw_list_row(Window.CurrentRow - 1, false, WidePlaceholder);
}

void move_selection_up()
{
    --Window.CurrentRow;
    if (Window.CurrentRow == 0) {
        redraw_list_window(Window.WindowOffset >= 1 ? Window.WindowOffset - 1 : Window.WindowOffset, 1);
        Window.CurrentRow = 1;
    }
    draw_list_row(Window.CurrentRow, true, WidePlaceholder);
    draw_list_row(Window.CurrentRow + 1, false, WidePlaceholder);
}

void restore_list_screen()
{
    show_image_cleared(ListScreen); // no fade here
    redraw_list_window(Window.WindowOffset, Window.CurrentRow);
    draw_list_row(Window.CurrentRow, true, WidePlaceholder);
    normal_colours();
}
