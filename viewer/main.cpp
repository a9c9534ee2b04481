// vistrel: the group's release viewer, and an art view of files named to it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "art_input.h"
#include "art_png.h"
#include "art_text.h"
#include "art_view.h"
#include "audio_output.h"
#include "command_line.h"
#include "controlling_terminal.h"
#include "program_console.h"
#include "text_screen.h"
#include "viewer_flow.h"
#include "vistrel_command.h"

namespace {
constexpr ProgramInfo Program{
    "vistrel",
    "Zol's release viewer: lists and shows the .NFO, .ANS and .LIT files of the current directory\n"
    "(or of DIR); with files named, shows each of them in the art view.",
    "Release viewer keys: Y or N answers the sound questions; any key goes on from the intro;\n"
    "in the list Up and Down move, Enter shows the highlighted file, Escape leaves; in a file\n"
    "Up, Down, Page Up, Page Down, Home and End scroll and Escape or q goes back to the list.\n"
    "Files: the *.NFO, *.ANS and *.LIT files are listed in that order, each kind sorted by\n"
    "name, with the title and author of their SAUCE records; VISTREL.DAT is the music,\n"
    "played when sound is wanted.\n"
    "\n"
    "Art view keys (vistrel FILE...), as in less: j/k or Down/Up a row, Space/b a\n"
    "window, d/u half a window, g/G the top and the end (50g: row 50), / and ?\n"
    "search, n/N the next and previous match, Left/Right sideways, :n/:p the next\n"
    "and previous file, = the file's facts, i the SAUCE record, h the help page,\n"
    "q or Escape leave. +N opens each file at row N; the file - is standard input.\n"
    "Written to something else than a terminal, the files come out as with --text.\n"
    "\n"
    "  --png FILE [OUT.png]    write FILE's whole canvas as a picture in the VGA\n"
    "                          text look (9 x 16 pixel cells) to OUT.png or FILE.png\n"
    "  --narrow                with --png: 8 x 16 pixel cells\n"
    "  --text FILE...          write the files as lines of UTF-8 text with colours\n"
    "  --colours 24bit|256|16|8|none\n"
    "                          with --text: colours at that depth (by default the\n"
    "                          terminal's own), or none\n"
    "  --html FILE [OUT.html]  write FILE as a web page to OUT.html, or FILE.html\n",
    "[DIR | [+N] FILE... | --png [--narrow] FILE [OUT.png]\n"
    "       | --text [--colours D] FILE... | --html FILE [OUT.html]]",
    true,
    VistrelOptions};

[[noreturn]] void refuse(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}
} // namespace

int main(int argc, char** argv)
{
    const CommandLineResult options = handle_command_line(argc, argv, Program);
    const VistrelCommand command = plan_vistrel_command(options, isatty(STDOUT_FILENO) != 0);
    if (command.action == VistrelCommand::refuse) refuse(command.message);
    if (command.action == VistrelCommand::text_export) {
        const TextColours colours{command.plain_text,
                                  command.colours_given ? command.text_depth : colour_depth_from_environment()};
        const TextExportResult exported = export_art_text(command.files, colours);
        if (!exported.message.empty()) std::fprintf(stderr, "%s\n", exported.message.c_str());
        return exported.status;
    }
    if (command.action == VistrelCommand::png_export) {
        ArtPiece piece;
        std::string error;
        if (!read_art_file(command.files[0], piece, error))
            refuse("vistrel: cannot show '" + printable_argument(command.files[0]) + "': " + error);
        if (!write_art_png(piece.Canvas, command.png_path, command.cell_width, error)) {
            std::fprintf(stderr, "vistrel: %s\n", printable_argument(error).c_str());
            return 1;
        }
        return 0;
    }
    if (!command.directory.empty() && ::chdir(command.directory.c_str()) != 0)
        refuse("vistrel: cannot enter '" + printable_argument(command.directory) + "': " + std::strerror(errno));
    // Standard input may bring a file (vistrel -): the keys then come from the terminal.
    if (command.action == VistrelCommand::art_view)
        if (const int moved = keys_from_controlling_terminal(); moved >= 0) ArtInput.StandardInputFd = moved;
    // A file's bells go to the audio output.
    Console& shown_on = open_program_console(Program.name, options.window, &audio_tone_output());
    start_text_screen(shown_on);
    if (command.action == VistrelCommand::art_view)
        view_art_files(command.files, command.start_command);
    else
        run_viewer();
    shown_on.halt(Screen, 0, {});
}
