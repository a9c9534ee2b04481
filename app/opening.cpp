// The opening and the exit banner. Everything runs on the main thread; only the story
// waits for the user, and keys pressed before it stay queued for the story's line.
#include "opening.h"

#include <array>

#include "app_state.h"
#include "images.h"
#include "menu_screen.h"
#include "mod_player.h"
#include "music_start.h"
#include "opening_images.h"
#include "opening_texts.h"
#include "palette_fade.h"
#include "text_screen.h"
#include "uncrunch.h"

namespace {

using namespace Colour;
constexpr int CardWaitMs = 2000;
constexpr int CurtainWaitMs = 50;
constexpr int LogoWaitMs = 20;
constexpr int StoryLineCount = 15;
constexpr int StoryTopRow = 6; // line k on row k + 5

void show_curtain(int frame) { show_image(*CurtainFrames[frame - 1]); }

// The curtain closing over the story: each step keeps the lines that lie between
// its bars.
struct ClosingStep {
    int frame;
    int first_line; // story lines first_line..last_line, none when last_line is 0
    int last_line;
};
//                                         frame  lines
constexpr std::array<ClosingStep, 9> ClosingSteps = {{
    {10, 1, 0},
    {9, 1, 15},
    {8, 1, 14},
    {7, 2, 13},
    {6, 3, 12},
    {5, 4, 11},
    {4, 5, 10},
    {3, 6, 9},
    {2, 7, 8},
}};

void write_at(int column, int row, std::string_view text)
{
    goto_cell(column, row);
    write_text(text);
}

void show_title_card()
{
    clear_screen();
    show_curtain(1);
    set_text_colour(Blue);
    set_text_background(LightGrey);
    write_at(29, 11, "Zol Application 2/5/'95");
    write_at(28, 14, TitleSubtitle);
    wait_ms(CardWaitMs);
    set_text_background(Black);
}

void open_curtain()
{
    for (int frame = 2; frame <= 10; ++frame) {
        clear_screen();
        show_curtain(frame);
        if (frame < 10) wait_ms(CurtainWaitMs);
    }
}

// Every story row shows, at the column, the character at that position of its line;
// past a line's end that is 0, a blank cell.
void paint_story_column(int column)
{
    for (int line = 1; line <= StoryLineCount; ++line) {
        goto_cell(column, line + StoryTopRow - 1);
        write_text(App.StoryLines[line - 1].bytes[column - 1]);
    }
}

void sweep_story()
{
    for (int line = 0; line < StoryLineCount; ++line) App.StoryLines[line].assign(StoryText[line]);
    do {
        story_pass();
        wait_ms(StoryPassWaitMs);
    } while (!key_waiting());
}

void close_curtain()
{
    set_text_colour(Red);
    for (const ClosingStep& step : ClosingSteps) {
        clear_screen();
        show_curtain(step.frame);
        for (int line = step.first_line; line <= step.last_line; ++line)
            write_at(1, line + StoryTopRow - 1, App.StoryLines[line - 1].view());
        wait_ms(CurtainWaitMs);
    }
}

// The foreground is still the story's red, so these read red on the grey bars.
void show_closing_card()
{
    clear_screen();
    show_curtain(1);
    set_text_background(LightGrey);
    write_at(30, 11, "Quorvane");
    write_at(30, 14, "The Revolution Is Here");
    set_text_background(Black);
    wait_ms(CardWaitMs);
    clear_screen();
}

void play_logo()
{
    for (const CrunchedImage* frame : LogoFrames) {
        show_image_cleared(*frame);
        wait_ms(LogoWaitMs);
    }
}

// One banner line: a rule fading in from dark grey, then the text in light green
// between green brackets.
void write_banner_line(std::string_view text)
{
    set_text_colour(DarkGrey);
    write_text(std::uint8_t{196});
    set_text_colour(Green);
    write_text(std::uint8_t{196});
    set_text_colour(LightGreen);
    write_text(std::uint8_t{196});
    write_text(" ");
    set_text_colour(Green);
    write_text("[");
    set_text_colour(LightGreen);
    write_text(text);
    set_text_colour(Green);
    write_line("]");
}

} // namespace

void story_pass()
{
    App.SweepColumn += App.SweepDirection == 0 ? 1 : -1;
    set_text_colour(LightRed);
    paint_story_column(App.SweepColumn);
    if (App.SweepColumn > 1) paint_story_column(App.SweepColumn - 1);
    if (App.SweepColumn < ScreenColumns) paint_story_column(App.SweepColumn + 1);
    if (App.SweepColumn == ScreenColumns) App.SweepDirection = 1;
    if (App.SweepColumn == 1) App.SweepDirection = 0;

    App.RepaintLine += App.RepaintDirection == 0 ? 1 : -1;
    if (App.RepaintLine == StoryLineCount) App.RepaintDirection = 1;
    if (App.RepaintLine == 1) App.RepaintDirection = 0;
    goto_cell(1, App.RepaintLine + StoryTopRow - 1);
    set_text_colour(Red);
    write_text(App.StoryLines[App.RepaintLine - 1]);
}

void play_opening()
{
    // A failed start only writes its message, which the title card's clear wipes.
    start_app_music();
    read_palette(App.SavedPalette);
    show_title_card();
    open_curtain();
    sweep_story();
    // The line only holds the story until Enter; the key that ended the sweep is
    // its first character.
    read_line();
    close_curtain();
    show_closing_card();
    play_logo();
    show_menu_screen();
}

void exit_screen()
{
    fade_palette(App.SavedPalette, 1, ApplicationFade);
    // The banner is left above the shell prompt, so it sits on black whatever colour
    // the last screen wrote with.
    set_text_background(Black);
    clear_screen();
    write_banner_line("Zol '95 APPLiCATiON");
    write_banner_line(ExitCredit);
    fade_palette(App.SavedPalette, 0, ApplicationFade);
    set_cursor_visible(true);
    mod_stop();
}
