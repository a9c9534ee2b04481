#include "viewer_flow.h"

#include "ansi_device.h"
#include "catalogue.h"
#include "file_viewer.h"
#include "images.h"
#include "intro.h"
#include "key_codes.h"
#include "list_window.h"
#include "viewer_music.h"
#include "palette_fade.h"
#include "sauce_reader.h"
#include "uncrunch.h"

namespace {

constexpr std::string_view BlankName = "            ";

// A question in three pieces: a white first letter, a light grey second one, the rest
// in dark grey.
void write_question(std::string_view first, std::string_view second, std::string_view rest)
{
    set_text_colour(Colour::White);
    write_text(first);
    set_text_colour(Colour::LightGrey);
    write_text(second);
    set_text_colour(Colour::DarkGrey);
    write_text(rest);
}

// Reads keys until y, Y, n or N; nothing else is echoed. Echoes the upper-case letter
// in white, ends the line and returns it.
std::uint8_t read_answer()
{
    set_text_colour(Colour::White);
    std::uint8_t letter = 0;
    do {
        Viewer.AnswerKey = read_key();
        switch (Viewer.AnswerKey) {
        case 'y': case 'Y': letter = 'Y'; break;
        case 'n': case 'N': letter = 'N'; break;
        }
    } while (letter == 0);
    write_text(letter);
    write_line();
    return letter;
}

void throw_away_keys()
{
    while (key_waiting()) read_key();
}

// One pass of the key loop.
void key_loop_pass()
{
    throw_away_keys();
    run_ticker(Viewer.Ticker);
    if (!key_waiting()) return;
    Viewer.LoopKey = read_key();
    if (Viewer.LoopKey == KeyRepaint) repaint_screen();
    if (Viewer.LoopKey == 0 && key_waiting()) {
        // only the second code is kept, so an extended key whose second code is 27
        // ends the loop like Escape
        Viewer.LoopKey = read_key();
        if (Viewer.LoopKey == ScanDown) move_selection_down();
        else if (Viewer.LoopKey == ScanUp) move_selection_up();
    }
    if (Viewer.LoopKey == KeyEnter) {
        const CatalogueEntry& entry = catalogue_slot(CurrentEntry());
        // The file is opened by its name on disk, which the shown Name may differ from
        // (a long name, a character the PC character set lacks).
        if (entry.Name.view() != BlankName) view_file(entry.DiskName.view());
        restore_list_screen();
    }
}

} // namespace

void ask_sound_questions()
{
    write_question("W", "o", "uld you like to use sound? Y/N: ");
    const std::uint8_t sound = read_answer();
    Viewer.SoundWanted = sound != 'N';
    if (sound != 'Y') return;
    write_question("D", "o", " you have a Sound Blaster comapdible card? Y/N: ");
    Viewer.SoundBlaster = read_answer() == 'Y';
}

void start_viewer_music()
{
    // a missing or unusable module leaves the viewer silent, and nothing is said
    if (!Viewer.SoundWanted) return;
    start_music(ViewerModule, Viewer.SoundBlaster ? SoundBlaster : PcSpeaker);
}

void start_viewer()
{
    // the screen is not cleared: the questions appear where the shell left the cursor
    start_ansi_device();
    reset_sauce_reader();
    ask_sound_questions();
    start_viewer_music();
    read_palette(Viewer.SavedPalette);
    set_cursor_visible(false);
    build_catalogue(); // the questions stay on screen while the directory is read
    show_intro();
    fade_palette(Viewer.SavedPalette, 1, ViewerFade);
    show_image(ListScreen); // drawn while every colour is black
    fade_palette(Viewer.SavedPalette, 0, ViewerFade);
    show_list_window();
    Viewer.Ticker = TickerState{};
}

void run_key_loop()
{
    do {
        key_loop_pass();
    } while (Viewer.LoopKey != KeyEscape);
}

void leave_viewer()
{
    fade_palette(Viewer.SavedPalette, 1, ViewerFade);
    set_text_colour(Colour::White);
    set_text_background(Colour::Black);
    clear_screen();
    show_image(EndScreen);
    fade_palette(Viewer.SavedPalette, 0, ViewerFade);
    set_cursor_visible(true);
    goto_cell(1, 15); // below the end screen, where the shell's prompt comes
    stop_music();
}

void run_viewer()
{
    start_viewer();
    run_key_loop();
    leave_viewer();
}
