// The probe screen (probe_screen.h) in the window: the window tests' fixture for what
// the programs do not show on their own. Each key byte read is printed on standard
// output, one line each, for the tests to compare with the keys they sent.
#include <cstdio>

#include "probe_screen.h"
#include "text_screen.h"
#include "window_console.h"

int main()
{
    WindowConsole window;
    std::string error;
    if (!window.open("window_probe", error)) {
        std::fprintf(stderr, "window_probe: %s\n", error.c_str());
        return 1;
    }
    start_text_screen(window);
    run_probe_screen([](std::uint8_t key) {
        std::printf("%d\n", key);
        std::fflush(stdout);
    });
    window.halt(Screen, 0, {});
}
