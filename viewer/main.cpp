// vistrel: the group's release viewer, and an art view of files named to it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "art_view.h"
#include "audio_output.h"
#include "command_line.h"
#include "music_reset.h"
#include "png_export.h"
#include "program_console.h"
#include "program_end.h"
#include "render_host.h"
#include "text_screen.h"
#include "viewer_flow.h"
#include "vistrel_command.h"

namespace {
constexpr ProgramInfo Program{
    .name = "vistrel",
    .summary = "Zol's release viewer: lists and shows the .NFO, .ANS and .LIT files of the\n"
               "current directory (or of DIR); with files named, shows each in the art view.",
    .usage = "Release viewer keys: Y or N answers the sound questions; any key goes on from\n"
             "the intro; in the list Up and Down move, Enter shows the highlighted file,\n"
             "Escape leaves; in a file Up, Down, Page Up, Page Down, Home and End scroll and\n"
             "Escape goes back to the list.\n"
             "Files: the *.NFO, *.ANS and *.LIT files are listed in that order, each kind\n"
             "sorted by name, with the title and author of their SAUCE records; VISTREL.DAT\n"
             "is the music, played when sound is wanted.\n"
             "\n"
             "Art view keys (vistrel FILE...): Up/Down or k/j a row, Page Up/Page Down or\n"
             "b/Space a screen, Home/End or g/G the top and the end, the mouse wheel,\n"
             "Left/Right sideways on art wider than 80 columns, n and p the next and\n"
             "previous file (an artpack's members too), l a list of them, i or Tab the\n"
             "SAUCE record, P the art as pixels (kitty graphics or sixels), q or Escape\n"
             "leave.\n"
             "\n"
             "  --png FILE [OUT.png]  write FILE's whole canvas as a picture in the VGA text\n"
             "                        look (9 x 16 pixel cells) to OUT.png, or to FILE.png;\n"
             "                        an artpack's members each as a picture into DIR\n"
             "  --narrow              with --png: 8 x 16 pixel cells\n"
             "  --max-pixels=N        with --png: draw pictures of up to N pixels (200000000)\n"
             "  --pixels              with FILE...: show the art as pixels from the start\n",
    .synopsis = "[--window] [DIR | [--pixels] FILE...]\n"
                "--png [--narrow] [--max-pixels=N] FILE [OUT.png]\n"
                "--png [--narrow] [--max-pixels=N] PACK.ZIP DIR",
    .takes_operands = true,
    .options = VistrelOptions,
};

[[noreturn]] void refuse(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}
} // namespace

int main(int argc, char** argv)
{
    const CommandLineResult options = handle_command_line(argc, argv, Program);
    const VistrelCommand command = plan_vistrel_command(options);
    if (command.action == VistrelCommand::refuse) refuse(command.message);
    if (command.action == VistrelCommand::png_export) {
        const PngExportResult exported =
            export_png({command.files[0], command.png_path, command.cell_width, command.max_pixels, command.pack});
        if (!exported.message.empty()) std::fprintf(stderr, "%s\n", exported.message.c_str());
        return exported.status;
    }
    if (!command.directory.empty() && ::chdir(command.directory.c_str()) != 0)
        refuse("vistrel: cannot enter '" + printable_argument(command.directory) + "': " + std::strerror(errno));
    // The release viewer's music needs the render host, forked while the program has
    // its one thread: a console, and SDL under it, start threads of their own. The art
    // view plays no music; its files' bells go to the audio output.
    if (command.action != VistrelCommand::art_view) start_render_host();
    at_program_end(end_music);
    static constexpr ToneOutput Tones{audio_tone_on, audio_tone_off};
    // The release viewer's end screen stays in the window; q in the art view closes it.
    Console& shown_on =
        open_program_console(Program.name, options.window, &Tones, command.action != VistrelCommand::art_view);
    start_text_screen(shown_on);
    if (command.action == VistrelCommand::art_view)
        view_art_files(command.files, command.pixels);
    else
        run_viewer();
    shown_on.halt(Screen, 0, {});
}
