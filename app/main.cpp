// zolapp: the group's membership application.
#include "audio_output.h"
#include "command_line.h"
#include "main_menu.h"
#include "music_reset.h"
#include "opening.h"
#include "program_console.h"
#include "program_end.h"
#include "render_host.h"
#include "text_screen.h"

namespace {
// The name serves twice: handle_command_line gets it with the rest of this table, and
// open_program_console gets it alone, so a change here reaches both.
constexpr ProgramInfo Program{
    .name = "zolapp",
    .summary = "Zol's membership application, to be run in the directory it is to write to.",
    .usage = "Keys: arrows or H and P move through the menu, Enter chooses, Escape quits;\n"
             "in a form Enter ends an answer, Backspace removes its last character, Escape\n"
             "abandons the form.\n"
             "Plays the first *.MOD file of the current directory; a finished form is\n"
             "written to XY-MUZ.APP, XY-ART.APP, XY-CODE.APP or XY-LIT.APP (XY: your\n"
             "two-letter abbreviation), never over an existing file.\n",
    .synopsis = "[--window]",
};
} // namespace

// The steps depend on each other: options.window must be known before the console is opened, and
// start_text_screen needs that console before the opening and the menu can use the screen.
int main(int argc, char** argv)
{
    const CommandLineResult options = handle_command_line(argc, argv, Program);
    // Forked while the program has its one thread: a console, and SDL under it,
    // start threads of their own.
    start_render_host();
    at_program_end(end_music);
    // Static storage keeps the address passed to open_program_console valid for the whole run,
    // however long the console holds it.
    static constexpr ToneOutput Tones{audio_tone_on, audio_tone_off};
    Console& shown_on =
        open_program_console(Program.name, options.window, &Tones, {.keep_last_screen = true, .text_first = true});
    start_text_screen(shown_on);
    start_up();
    main_menu();
    exit_screen();
    shown_on.halt(Screen, 0, {});
}
