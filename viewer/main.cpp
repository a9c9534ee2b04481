// vistrel: the group's release viewer.
#include "audio_output.h"
#include "command_line.h"
#include "program_console.h"
#include "text_screen.h"
#include "viewer_flow.h"

namespace {
constexpr ProgramInfo Program{
    "vistrel", "Zol's release viewer: lists and shows the .NFO, .ANS and .LIT files of the current directory.",
    "Keys: Y or N answers the sound questions; any key goes on from the intro; in the list\n"
    "Up and Down move, Enter shows the highlighted file, Escape leaves; in a file Up, Down,\n"
    "Page Up and Page Down scroll and Escape goes back to the list.\n"
    "Files, all in the current directory: the *.NFO, *.ANS and *.LIT files are listed in\n"
    "that order, each kind sorted by name, with the title and author of their SAUCE\n"
    "records; VISTREL.DAT is the music, played when sound is wanted.\n"};
} // namespace

int main(int argc, char** argv)
{
    const CommandLineResult options = handle_command_line(argc, argv, Program);
    // A file's bells go to the audio output.
    Console& shown_on = open_program_console(Program.name, options.window, &audio_tone_output());
    start_text_screen(shown_on);
    run_viewer();
    shown_on.halt(Screen, 0, {});
}
