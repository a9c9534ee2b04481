// Decoding speed of the menu image, and how many bytes the terminal renderer writes
// for the screen changes the programs make most, next to the least any renderer must
// write: the changed cells' glyph bytes and the colour changes between them.
#include <benchmark/benchmark.h>

#include "app_reset.h"
#include "app_state.h"
#include "images.h"
#include "memory_console.h"
#include "menu_screen.h"
#include "palette_fade.h"
#include "terminal_renderer.h"
#include "uncrunch.h"

namespace {

// The menu screen with its items, as the menu draws it.
ScreenState menu_screen(int menu_index)
{
    MemoryConsole console;
    start_text_screen(console);
    reset_app_state();
    App.MenuIndex = menu_index;
    set_cursor_visible(false);
    show_menu_screen();
    draw_menu_items();
    return Screen;
}

// Glyph bytes of every changed cell plus the SGR changes between consecutive changed
// cells, starting from the pen the terminal has (none known before a full redraw).
std::size_t minimum_bytes(const TerminalView& before, const ScreenState& screen)
{
    const bool full = before.showing != TerminalView::Showing::page;
    std::string colours;
    std::size_t bytes = 0;
    bool pen_known = !full && before.pen_known;
    Pen pen = before.pen;
    for (int i = 0; i < PageCells; ++i) {
        const ShownCell cell{screen.Page[i].character, attribute_pen(screen.Registers, screen.Page[i].attribute)};
        if (!full && before.cells[i] == cell) continue;
        append_pen_change(colours, pen_known ? &pen : nullptr, cell.pen);
        pen = cell.pen;
        pen_known = true;
        bytes += glyph_utf8(cell.character).size();
    }
    return bytes + colours.size();
}

void measure(benchmark::State& state, const TerminalView& before, const ScreenState& after)
{
    std::string out;
    for (auto _ : state) {
        TerminalView view = before;
        out.clear();
        render_screen(view, after, TerminalSize{}, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["minimum_bytes"] = static_cast<double>(minimum_bytes(before, after));
}

TerminalView shown(const ScreenState& screen)
{
    TerminalView view;
    std::string out;
    render_screen(view, screen, TerminalSize{}, out);
    return view;
}

void BM_UncrunchMenu(benchmark::State& state)
{
    TextPage page{};
    for (auto _ : state) {
        uncrunch(MenuScreen.bytes, page);
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MenuScreen.bytes.size()));
    state.counters["images"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UncrunchMenu);

void BM_RenderMenuFullRedraw(benchmark::State& state) { measure(state, TerminalView{}, menu_screen(0)); }
BENCHMARK(BM_RenderMenuFullRedraw);

void BM_RenderMenuFadeStep(benchmark::State& state)
{
    ScreenState screen = menu_screen(0);
    const Palette saved = screen.Registers;
    screen.Registers = fade_step(saved, 10, ApplicationFade.steps, true);
    const TerminalView before = shown(screen);
    screen.Registers = fade_step(saved, 11, ApplicationFade.steps, true);
    measure(state, before, screen);
}
BENCHMARK(BM_RenderMenuFadeStep);

void BM_RenderMenuHighlightChange(benchmark::State& state)
{
    const TerminalView before = shown(menu_screen(0));
    measure(state, before, menu_screen(1));
}
BENCHMARK(BM_RenderMenuHighlightChange);

} // namespace
