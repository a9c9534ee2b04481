// What one frame of the window costs before SDL scales it: the page drawn by the VGA
// text look into the 720 x 400 picture (the window console does this at most once a
// display refresh, when the page, its registers or the blink phase changed), to be
// set against the 16.7 ms of a 60 Hz refresh.
#include <benchmark/benchmark.h>

#include "app_reset.h"
#include "app_state.h"
#include "memory_console.h"
#include "menu_screen.h"
#include "vga_text.h"

namespace {

void BM_WindowFrameOfTheMenu(benchmark::State& state)
{
    MemoryConsole console;
    start_text_screen(console);
    reset_app_state();
    show_menu_screen();
    draw_menu_items();
    PixelCanvas canvas;
    VgaLook look;
    look.cursor_shown = true;
    for (auto _ : state) {
        draw_text_cells(Screen.Page, ScreenColumns, Screen.Registers, look, canvas);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowFrameOfTheMenu)->Unit(benchmark::kMicrosecond);

} // namespace
