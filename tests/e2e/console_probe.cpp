// A small program on the terminal console for end-to-end tests of what the programs
// themselves do not reach on their own:
//   console_probe keys           shows every key byte read_key returns, until "q"
//   console_probe sized-keys     the same, each with the terminal's size when it was read
//   console_probe art-keys       sized-keys at the art view's minimum (20 x 5, keys not held),
//                                until "q" or Escape
//   console_probe bell           sounds two tones with no audio output, then waits for a key
//   console_probe runtime-error  writes two lines, puts the cursor on the second, then
//                                ends with run-time error 101; diagnostics on standard
//                                error while it runs and from an end action (as the
//                                audio output's libraries write when it is closed)
//   console_probe lines N        writes N numbered lines as plain text, then waits for a key
//   console_probe crash          writes two lines, then aborts
//   console_probe flood          draws a changing page without pause, until a key or a break
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

#include "program_end.h"
#include "terminal_console.h"
#include "text_screen.h"

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    TerminalConsole terminal;
    start_text_screen(terminal);
    if (mode == "keys" || mode == "sized-keys" || mode == "art-keys") {
        if (mode == "art-keys") Screen.Minimum = ArtViewMinimum;
        write_line("keys:");
        for (;;) {
            const std::uint8_t key = read_key();
            if (key == 'q' || (key == 27 && mode == "art-keys")) break;
            std::string shown = std::to_string(key);
            if (winsize size{}; mode != "keys" && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
                shown += '@' + std::to_string(size.ws_col) + 'x' + std::to_string(size.ws_row);
            write_text(shown + " ");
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
        at_program_end([] { std::fputs("a diagnostic at the end that must not reach the screen\n", stderr); });
        write_line("working");
        write_text("still here");
        goto_cell(1, 2); // as a stored Enter leaves it: column 1 of a row holding text
        runtime_error_exit(101);
    } else if (mode == "lines") {
        const int count = argc > 2 ? std::atoi(argv[2]) : 1;
        for (int line = 1; line <= count; ++line) write_line("line " + std::to_string(line));
        read_key();
    } else if (mode == "crash") {
        write_line("about to crash");
        write_text("here");
        goto_cell(1, 1);
        wait_ms(0);
        std::abort();
    } else if (mode == "flood") {
        write_line("flooding");
        wait_ms(0);
        for (int round = 0; !key_waiting(); ++round) {
            goto_cell(1, 1);
            for (int cell = 0; cell < PageCells - 1; ++cell)
                write_text(static_cast<std::uint8_t>('A' + (round + cell) % 26));
            wait_ms(0);
        }
        read_key(); // a break from outside ends the program here, as at any key read
    }
    terminal.halt(Screen, 0, {});
}
