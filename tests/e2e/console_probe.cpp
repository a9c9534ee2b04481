// A small program on the terminal console for end-to-end tests of what the programs
// themselves do not reach on their own:
//   console_probe keys           shows every key byte read_key returns, until "q"
//   console_probe bell           sounds two tones with no audio output, then waits for a key
//   console_probe runtime-error  writes a line, then ends with run-time error 101
#include <cstdio>
#include <string>
#include <string_view>

#include "terminal_console.h"
#include "text_screen.h"

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    TerminalConsole terminal;
    start_text_screen(terminal);
    if (mode == "keys") {
        write_line("keys:");
        for (;;) {
            const std::uint8_t key = read_key();
            if (key == 'q') break;
            write_text(std::to_string(key) + " ");
        }
    } else if (mode == "bell") {
        write_line("bell");
        tone_on(440);
        tone_off();
        tone_on(880);
        tone_off();
        write_line("rang");
        read_key();
    } else if (mode == "runtime-error") {
        std::fputs("a diagnostic that must not reach the screen\n", stderr);
        write_text("working");
        runtime_error_exit(101);
    }
    terminal.halt(Screen, 0, {});
}
