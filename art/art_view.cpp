// The art view's key loop and its screen (art_screen.h), drawn on a page as large as
// the terminal (at least 20 x 5, which the console asks for; a smaller one shows the
// request to enlarge it, where q leaves), and on the 80 x 25 page too, which a console
// shows in its place while the terminal has shrunk since the last drawing.
#include "art_view.h"

#include <algorithm>
#include <string_view>

#include "art_keys.h"
#include "art_list.h"
#include "art_pixel_view.h"
#include "art_screen.h"
#include "art_window.h"
#include "key_codes.h"
#include "text_screen.h"

namespace {

// A file's own palette and a font of its own of 16 lines, for the window (a terminal
// shows the palette through the cells' colours and the glyphs as its own).
void set_own_look(const ArtCanvas& canvas, SizedLook& look)
{
    look = SizedLook{};
    look.OwnColours = canvas.Palette != vga_art_palette();
    look.Colours = canvas.Palette;
    if (canvas.Font.Height == 16) {
        look.FontGlyphs = canvas.Font.Glyphs;
        look.FontLines = canvas.Font.Lines;
    }
}

} // namespace

void draw_art_view()
{
    Screen.IceColours = ArtView.Piece.Canvas.IceColours;
    // The console may have grown since the last key: the window stays within the canvas.
    scroll_to(ArtView.TopRow, ArtView.LeftColumn);
    draw_view(ViewCells{Screen.Page.data(), nullptr, ScreenColumns, ScreenRows});
    const int columns = screen_columns();
    const int rows = screen_rows();
    if (Screen.Sized.Columns != columns || Screen.Sized.Rows != rows) size_page(columns, rows);
    // The canvas's 24-bit colours, and the colours of a palette of its own, go on the
    // page's plane, which the console shows at the terminal's depth.
    const bool rgb = !ArtView.Piece.Canvas.Rgb.empty() || ArtView.Piece.Canvas.Palette != vga_art_palette();
    if (rgb) Screen.Sized.Rgb.resize(Screen.Sized.Cells.size());
    else Screen.Sized.Rgb.clear();
    draw_view(ViewCells{Screen.Sized.Cells.data(), rgb ? Screen.Sized.Rgb.data() : nullptr, columns, rows});
    set_own_look(ArtView.Piece.Canvas, Screen.Sized.Look);
    // The cursor stands after a prompt's text, as the user types it.
    const int prompt_length = static_cast<int>(prompt_text().size());
    set_cursor_visible(prompt_length > 0);
    if (prompt_length > 0) goto_cell(std::min(prompt_length + 1, columns), rows);
}

void view_art_files(const std::vector<std::string>& files, const std::string& start_command, bool pixels)
{
    ArtView = ArtViewState{};
    ArtList = ArtListState{};
    ArtView.Entries = art_entries(files);
    for (const ArtEntry& entry : ArtView.Entries) ArtView.Files.push_back(entry.Name);
    ArtView.StartKeys = start_command;
    Screen.Minimum = ArtViewMinimum;
    Screen.ResizeKeys = true;
    // The view takes the whole screen: a cleared page is drawn cell by cell, so blank
    // art is black even where the terminal's own background is another colour.
    clear_screen();
    set_cursor_visible(false);
    Screen.MouseWheel = true;
    enter_art_file(0);
    if (pixels) toggle_art_pixels();
    for (;;) {
        // Keys pasted faster than the screen is drawn all act before it is drawn again.
        if (!typed_ahead()) {
            draw_art_view();
            show_art_pixels();
        }
        const std::uint8_t character = read_key();
        const std::uint8_t scan = character == 0 ? read_key() : 0;
        // ESC ( and the like come as one sequence: the key after the Escape is there.
        const bool typed_together = character == KeyEscape && key_waiting();
        if (!act_on_art_key(character, scan, typed_together)) break;
    }
    // The art stays above the shell prompt, which comes on the status line's row.
    ArtView.InfoShown = false;
    ArtList.Shown = false;
    ArtView.Message.clear();
    ArtView.Prompt = ArtPrompt::none;
    ArtView.Count.clear();
    draw_art_view();
    show_art_pixels(); // the pixels stay above the shell prompt as the text would
    clear_last_row(ViewCells{Screen.Page.data(), nullptr, ScreenColumns, ScreenRows});
    clear_last_row(ViewCells{Screen.Sized.Cells.data(), Screen.Sized.Rgb.empty() ? nullptr : Screen.Sized.Rgb.data(),
                             Screen.Sized.Columns, Screen.Sized.Rows});
    Screen.MouseWheel = false;
    Screen.ResizeKeys = false;
    goto_cell(1, Screen.Sized.Rows);
    set_cursor_visible(true);
}
