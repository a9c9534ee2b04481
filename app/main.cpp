// zolapp: the group's membership application.
#include "audio_output.h"
#include "command_line.h"
#include "main_menu.h"
#include "opening.h"
#include "program_console.h"
#include "text_screen.h"

namespace {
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

int main(int argc, char** argv)
{
    const CommandLineResult options = handle_command_line(argc, argv, Program);
    Console& shown_on = open_program_console(Program.name, options.window, &audio_tone_output());
    start_text_screen(shown_on);
    start_up();
    main_menu();
    exit_screen();
    shown_on.halt(Screen, 0, {});
}
