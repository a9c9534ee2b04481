// Decoding speed of the menu image, and how many bytes the terminal renderer writes
// for the screen changes the programs make most, in each colour depth, next to the
// least any renderer must write: the changed cells' glyph bytes and the colour changes
// between them (for a scroll of the file viewer: the new row's and the scroll's).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app_reset.h"
#include "app_state.h"
#include "file_viewer.h"
#include "images.h"
#include "memory_console.h"
#include "menu_screen.h"
#include "palette_fade.h"
#include "regular_file.h"
#include "terminal_renderer.h"
#include "uncrunch.h"
#include "viewer_reset.h"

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
std::size_t minimum_bytes(const TerminalView& before, const ScreenState& screen, ColourDepth depth)
{
    const bool full = before.showing != TerminalView::Showing::page;
    std::string colours;
    std::size_t bytes = 0;
    bool pen_known = !full && before.pen_known;
    Pen pen = before.pen;
    for (int i = 0; i < PageCells; ++i) {
        const ShownCell cell{screen.Page[i].character, attribute_pen(screen.Registers, screen.Page[i].attribute, depth)};
        if (!full && before.cells[i] == cell) continue;
        append_pen_change(colours, pen_known ? &pen : nullptr, cell.pen, depth);
        pen = cell.pen;
        pen_known = true;
        bytes += glyph_utf8(cell.character).size();
    }
    return bytes + colours.size();
}

void measure(benchmark::State& state, const TerminalView& before, const ScreenState& after, ColourDepth depth)
{
    std::string out;
    for (auto _ : state) {
        TerminalView view = before;
        out.clear();
        render_screen(view, after, TerminalSize{}, depth, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["minimum_bytes"] = static_cast<double>(minimum_bytes(before, after, depth));
}

TerminalView shown(const ScreenState& screen, ColourDepth depth)
{
    TerminalView view;
    std::string out;
    render_screen(view, screen, TerminalSize{}, depth, out);
    return view;
}

// The benchmark's argument is the colour depth.
constexpr ColourDepth Depths[] = {ColourDepth::direct, ColourDepth::palette_256, ColourDepth::colours_16,
                                  ColourDepth::colours_8, ColourDepth::linux_console};
ColourDepth depth_of(const benchmark::State& state) { return Depths[state.range(0)]; }
void depth_arguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("depth");
    for (int depth = 0; depth < static_cast<int>(std::size(Depths)); ++depth) benchmark->Arg(depth);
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

// Depths: 0 24-bit, 1 256 colours, 2 16 colours, 3 8 colours, 4 the Linux console.
void BM_RenderMenuFullRedraw(benchmark::State& state)
{
    measure(state, TerminalView{}, menu_screen(0), depth_of(state));
}
BENCHMARK(BM_RenderMenuFullRedraw)->Apply(depth_arguments);

void BM_RenderMenuFadeStep(benchmark::State& state)
{
    ScreenState screen = menu_screen(0);
    const Palette saved = screen.Registers;
    screen.Registers = fade_step(saved, 10, ApplicationFade.steps, true);
    const TerminalView before = shown(screen, depth_of(state));
    screen.Registers = fade_step(saved, 11, ApplicationFade.steps, true);
    measure(state, before, screen, depth_of(state));
}
BENCHMARK(BM_RenderMenuFadeStep)->Apply(depth_arguments);

void BM_RenderMenuHighlightChange(benchmark::State& state)
{
    const TerminalView before = shown(menu_screen(0), depth_of(state));
    measure(state, before, menu_screen(1), depth_of(state));
}
BENCHMARK(BM_RenderMenuHighlightChange)->Apply(depth_arguments);

// The file viewer's page with the view's top row at the given row of the file.
ScreenState viewer_screen(int top)
{
    ScreenState screen{};
    std::copy_n(&FileView.Rows->Cells[static_cast<std::size_t>(top) * ScreenColumns], 24 * ScreenColumns,
                screen.Page.begin());
    screen.CursorVisible = false;
    return screen;
}

// Every one-row step down through a sample release file, 24-bit colours: bytes
// written per step, the new row's glyphs and colours plus the scroll sequence (the
// least a scroll can cost), and the least a renderer that does not scroll must write.
void BM_RenderViewerScrollStep(benchmark::State& state, const char* file_name)
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(ZOL_SOURCE_DIR "/sample-release");
    MemoryConsole console;
    start_text_screen(console);
    reset_viewer_state();
    FileView.Rows = std::make_unique<BackBuffer>();
    FileView.Rows->Cells.fill(TextCell{0, 0});
    clear_screen();
    {
        int error = 0;
        const FileDescriptor file = open_regular_file(file_name, error);
        ByteSource source = file_source(file.fd);
        load_file(source);
    }
    std::filesystem::current_path(previous);
    const int steps = FileView.NextRow - 24 - 1;
    if (steps < 1) {
        state.SkipWithError("the file is not taller than the view");
        return;
    }
    std::vector<ScreenState> screens;
    for (int top = 1; top <= steps + 1; ++top) screens.push_back(viewer_screen(top));
    reset_viewer_state();

    constexpr std::size_t ScrollSequenceBytes = sizeof "\x1b[1;24r\x1b[24;1H\x1b" "D\x1b[r" - 1;
    std::size_t bytes = 0;
    std::size_t new_row_bytes = 0;
    std::size_t unscrolled_bytes = 0;
    for (auto _ : state) {
        bytes = new_row_bytes = unscrolled_bytes = 0;
        TerminalView view = shown(screens[0], ColourDepth::direct);
        for (int step = 1; step <= steps; ++step) {
            ScreenState row_only{};
            std::copy_n(&screens[step].Page[23 * ScreenColumns], ScreenColumns, &row_only.Page[23 * ScreenColumns]);
            TerminalView blank = shown(ScreenState{}, ColourDepth::direct);
            new_row_bytes += minimum_bytes(blank, row_only, ColourDepth::direct) + ScrollSequenceBytes;
            unscrolled_bytes += minimum_bytes(view, screens[step], ColourDepth::direct);
            std::string out;
            render_screen(view, screens[step], TerminalSize{}, ColourDepth::direct, out);
            bytes += out.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / steps;
    state.counters["new_row_min"] = static_cast<double>(new_row_bytes) / steps;
    state.counters["unscrolled_min"] = static_cast<double>(unscrolled_bytes) / steps;
    state.counters["steps"] = steps;
}
BENCHMARK_CAPTURE(BM_RenderViewerScrollStep, nightjar_ans, "NIGHTJAR.ANS")->Iterations(3);
BENCHMARK_CAPTURE(BM_RenderViewerScrollStep, zol95_nfo, "ZOL95.NFO")->Iterations(3);

} // namespace
