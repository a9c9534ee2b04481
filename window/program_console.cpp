/*
 * Tries the window console first where one is called for, falls back to the terminal console, and
 * returns a reference to whichever it built.
 */
#include "program_console.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

#include "command_line.h"
#include "terminal_console.h"
#include "window_console.h"

namespace {

// Static, so the returned reference outlives the call; another emplace would destroy the console
// it refers to.
std::optional<WindowConsole> Window;
std::optional<TerminalConsole> Terminal;

} // namespace

Console& open_program_console(std::string_view program, bool window_asked, const ToneOutput* tone_output,
                              const ProgramConsoleStart& start)
{
    const bool on_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    // With output piped and DISPLAY set, a window is tried even unasked.
    if (window_asked || (!on_terminal && !window_display().empty())) {
        std::string error;
        Window.emplace();
        if (Window->open(std::string(program), error)) {
            Window->set_tone_output(tone_output);
            Window->set_keep_last_screen(start.keep_last_screen);
            return *Window;
        }
        // A window that was not asked for fails silently here, and the terminal console takes over
        // below.
        Window.reset();
        if (window_asked) {
            // The reason may hold the environment's display name, escapes and all.
            std::fprintf(stderr, "%.*s: cannot open a window: %s\n", static_cast<int>(program.size()), program.data(),
                         printable_argument(error).c_str());
            std::exit(1);
        }
    }
    Terminal.emplace(start.text_first);
    Terminal->set_tone_output(tone_output);
    return *Terminal;
}
