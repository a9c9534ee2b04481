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

// How often the status line shows how far a file being read between keys has come.
constexpr std::uint32_t ReadingShownEveryMs = 250;

// The file goes on being read until a key is typed (a chunk at least, a fraction of a
// millisecond, so that keys typed ahead do not hold the reading up), its status line
// drawn now and then.
void read_between_keys()
{
    if (!ArtView.Loading) return;
    // The first window on the terminal at once, before the rest of a long file is read.
    const bool long_read = ArtView.Arriving || ArtView.Load.TextEnd - ArtView.Load.Offset > ArtChunkBytes;
    if (!ArtView.FirstWindowShown && long_read) wait_ms(0);
    ArtView.FirstWindowShown = true;
    std::uint32_t drawn_at = console().now_ms();
    while (ArtView.Loading) {
        if (!load_more_art() || console().now_ms() - drawn_at >= ReadingShownEveryMs) {
            draw_art_view();
            drawn_at = console().now_ms();
        }
        if (key_waiting()) break;
    }
}

} // namespace

ArtViewState ArtView;

void reset_art_view_state()
{
    // Value-initialised, not aggregate-initialised ({}): the same fresh state, and GCC 12
    // at -O2 misreads the cleanups of so large an aggregate's {} as using strings unmade.
    ArtView = ArtViewState();
    ArtList = ArtListState{};
}

void view_art_files(const std::vector<std::string>& files, const std::string& start_command, bool pixels)
{
    reset_art_view_state();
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
        read_between_keys();
        const std::uint8_t character = read_key();
        const std::uint8_t scan = character == 0 ? read_key() : 0;
        // ESC ( and the like come as one sequence: the key after the Escape is there.
        const bool typed_together = character == KeyEscape && key_waiting();
        if (!act_on_art_key(character, scan, typed_together)) break;
    }
    stop_art_load();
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
