// vistrel: the group's release viewer, and an art view of files named to it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "art_html.h"
#include "art_input.h"
#include "art_playback.h"
#include "art_text.h"
#include "art_view.h"
#include "audio_output.h"
#include "command_line.h"
#include "controlling_terminal.h"
#include "music_reset.h"
#include "png_export.h"
#include "program_console.h"
#include "program_end.h"
#include "render_host.h"
#include "terminal_console.h"
#include "text_screen.h"
#include "viewer_flow.h"
#include "vistrel_command.h"

namespace {
// The help text, with the default picture limit between its two parts.
constexpr std::string_view UsageToLimit =
    "Release viewer keys: Y or N answers the sound questions; any key goes on from\n"
    "the intro; in the list Up and Down move, Enter shows the highlighted file,\n"
    "Escape leaves; in a file Up, Down, Page Up, Page Down, Home and End scroll and\n"
    "Escape or q goes back to the list.\n"
    "Files: the *.NFO, *.ANS and *.LIT files are listed in that order, each kind\n"
    "sorted by name, with the title and author of their SAUCE records; VISTREL.DAT\n"
    "is the music, played when sound is wanted.\n"
    "\n"
    "Art view keys (vistrel FILE...), as in less: j/k or Down/Up a row, Space/b a\n"
    "window, d/u half a window, g/G the top and the end (50g: row 50), / and ?\n"
    "search, n/N the next and previous match, Left/Right sideways, :n/:p the next\n"
    "and previous file (an artpack's members too), l a list of them, = the file's\n"
    "facts, i the SAUCE record, P the art as pixels (kitty's graphics or sixels),\n"
    "B the file played as a modem brought it, h the help page, q or Escape leave.\n"
    "+N opens each file at row N; the file - is standard input. Written to\n"
    "something else than a terminal, the files come out as with --text.\n"
    "\n"
    "  --png FILE [OUT]      write FILE's whole canvas as a PNG picture in the VGA\n"
    "                        text look to OUT, or to FILE.png: the font its SAUCE\n"
    "                        record names, cells of 9 (or 8) pixels as it asks;\n"
    "                        an artpack's members each as a picture into DIR\n"
    "  --narrow, --wide      with --png: cells 8 or 9 pixels wide, whatever it asks\n"
    "  --aspect              with --png: rows stretched to a CRT's 4:3 frame\n"
    "  --max-pixels=N        with --png: draw pictures of up to N pixels (";
constexpr std::string_view UsageFromLimit =
    ")\n"
    "  --text FILE...        write the files as lines of UTF-8 text with colours\n"
    "  --colours D           with --text: colours at depth D, 24bit, 256, 16 or 8\n"
    "                        (by default the terminal's own), or none\n"
    "  --html FILE [OUT.html]\n"
    "                        write FILE as a web page to OUT.html, or to FILE.html;\n"
    "                        an artpack's members each as a page into DIR\n"
    "  --pixels              with FILE...: the art view shows the art as pixels\n"
    "  --baud N              in the art view: each file played first as a modem of N\n"
    "                        bits a second brought it (300-115200); B plays it again\n";
const std::string Usage =
    std::string(UsageToLimit) + std::to_string(DefaultPictureLimitPixels) + std::string(UsageFromLimit);

const ProgramInfo Program{
    .name = "vistrel",
    .summary = "Zol's release viewer: lists and shows the .NFO, .ANS and .LIT files of the\n"
               "current directory (or of DIR); with files named, shows each in the art view.",
    .usage = Usage,
    .synopsis = "[--window] [DIR | [--pixels] [+N] [--baud N] FILE...]\n"
                "--png [--narrow|--wide] [--aspect] [--max-pixels=N] FILE [OUT]\n"
                "--png [--narrow|--wide] [--aspect] [--max-pixels=N] PACK.ZIP DIR\n"
                "--text [--colours D] FILE...\n"
                "--html FILE [OUT.html]\n"
                "--html PACK.ZIP DIR",
    .takes_operands = true,
    .options = VistrelOptions,
};

[[noreturn]] void refuse(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}
// An export's lines on standard error; its status for the exit.
int finish_export(const ExportResult& exported)
{
    if (!exported.message.empty()) std::fprintf(stderr, "%s\n", exported.message.c_str());
    return exported.status;
}
} // namespace

int main(int argc, char** argv)
{
    const CommandLineResult options = handle_command_line(argc, argv, Program);
    const VistrelCommand command = plan_vistrel_command(options, isatty(STDOUT_FILENO) != 0, isatty(STDIN_FILENO) != 0);
    if (command.action == VistrelCommand::refuse) refuse(command.message);
    if (command.action == VistrelCommand::text_export) {
        const TextColours colours{command.plain_text,
                                  command.colours_given ? command.text_depth : colour_depth_from_environment()};
        return finish_export(export_art_text(command.files, colours, STDOUT_FILENO));
    }
    if (command.action == VistrelCommand::html_export)
        return finish_export(export_art_html(command.files[0], command.html_path, command.pack));
    if (command.action == VistrelCommand::png_export)
        return finish_export(export_png({command.files[0], command.png_path, command.cell_width, command.max_pixels,
                                         command.pack, command.crt_aspect}));
    if (!command.directory.empty() && ::chdir(command.directory.c_str()) != 0)
        refuse("vistrel: cannot enter '" + printable_argument(command.directory) + "': " + std::strerror(errno));
    // Standard input may bring a file (vistrel -): the keys then come from the terminal.
    if (command.action == VistrelCommand::art_view)
        if (const int moved = keys_from_controlling_terminal(); moved >= 0) ArtInput.StandardInputFd = moved;
    // The release viewer's music needs the render host, forked while the program has
    // its one thread: a console, and SDL under it, start threads of their own. The art
    // view plays no music; its files' bells go to the audio output.
    if (command.action != VistrelCommand::art_view) start_render_host();
    at_program_end(end_music);
    set_terminal_alternative("try vistrel --text FILE");
    static constexpr ToneOutput Tones{audio_tone_on, audio_tone_off};
    // The release viewer's end screen stays in the window; q in the art view closes it.
    // The release viewer's questions are plain text below the shell's lines; the art
    // view clears the page first.
    const bool release = command.action != VistrelCommand::art_view;
    Console& shown_on = open_program_console(Program.name, options.window, &Tones,
                                             {.keep_last_screen = release, .text_first = release});
    start_text_screen(shown_on);
    if (command.action == VistrelCommand::art_view) {
        if (command.baud > 0) ArtPlayback = ArtPlaybackState{command.baud, true};
        view_art_files(command.files, command.start_command, command.pixels);
    } else
        run_viewer();
    shown_on.halt(Screen, 0, {});
}
