// Which console a program runs on: the window when asked for with --window, or when
// the program has no terminal (standard input or output is not one) but a display
// (DISPLAY or WAYLAND_DISPLAY) on which the window opens, as from a desktop launcher;
// the terminal console otherwise.
#pragma once

#include <string_view>

#include "console.h"
#include "tone_output.h"

// How the program starts and ends on its console.
struct ProgramConsoleStart {
    // The window holds the screen of a normal end until the user closes it (a
    // program's exit screen).
    bool keep_last_screen = false;
    // Plain text may come before the page is first cleared, continuing below the
    // shell's lines on a terminal (which is asked where its cursor is).
    bool text_first = false;
};

// Opens the console for the program, its tones going to the output. A --window that
// cannot open ends the program with the reason and status 1, as a missing terminal
// does.
Console& open_program_console(std::string_view program, bool window_asked, const ToneOutput* tone_output,
                              const ProgramConsoleStart& start);
