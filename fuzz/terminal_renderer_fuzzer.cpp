// Any page and colour registers, in any colour depth, render into bytes that hold no
// control character but the renderer's own sequences, and rendering the same screen
// again writes nothing; so do sized pages with 24-bit colours, on terminals as large,
// narrower, larger and smaller than the page.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "terminal_renderer.h"

namespace {
// CSI, index, reverse index and the console palette's ESC ] P n rrggbb ESC backslash
// are the renderer's own.
bool has_stray_controls(const std::string& out)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte == 0x1b) {
            const std::string_view rest = std::string_view(out).substr(i + 1);
            if (rest.starts_with('[') || rest.starts_with('D') || rest.starts_with('M')) continue;
            if (rest.size() < 11 || !rest.starts_with("]P") ||
                rest.substr(2, 7).find_first_not_of("0123456789abcdef") != std::string_view::npos ||
                rest.substr(9, 2) != "\x1b\\")
                return true;
            i += 11;
            continue;
        }
        if (byte < 0x20 || byte == 0x7f) return true;
        if (byte == 0xc2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xa0) return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input overwrites the cells, then the registers of a blank page drawn before;
    // its length picks the colour depth.
    constexpr ColourDepth Depths[] = {ColourDepth::direct, ColourDepth::palette_256, ColourDepth::colours_16,
                                      ColourDepth::colours_8, ColourDepth::linux_console};
    const ColourDepth depth = Depths[size % std::size(Depths)];
    TerminalView view{};
    std::string out;
    render_screen(view, ScreenState{}, TerminalSize{}, depth, out);
    ScreenState screen{};
    const std::size_t page_bytes = std::min(size, sizeof(TextCell) * PageCells);
    std::memcpy(screen.Page.data(), data, page_bytes);
    if (size > page_bytes) {
        const std::size_t palette_bytes = std::min(size - page_bytes, screen.Registers.size());
        std::memcpy(screen.Registers.data(), data + page_bytes, palette_bytes);
    }
    screen.CursorVisible = size % 2 == 0;
    screen.CursorColumn = 1 + static_cast<int>(size % ScreenColumns);
    screen.CursorRow = 1 + static_cast<int>(size % ScreenRows);

    out.clear();
    render_screen(view, screen, TerminalSize{}, depth, out);
    if (has_stray_controls(out)) __builtin_trap();
    out.clear();
    render_screen(view, screen, TerminalSize{}, depth, out);
    if (!out.empty()) __builtin_trap();

    // The same bytes as a sized page (the art view's), of a size the input says, on a
    // terminal as large, on a narrower one (the page instead), on a wider one and on one
    // too small for the page (as much of it as fits, at the art view's minimum).
    const int columns = 1 + static_cast<int>(size % 200);
    const int rows = 1 + static_cast<int>(size / 200 % 60);
    screen.Sized = SizedPage{columns, rows, std::vector<TextCell>(static_cast<std::size_t>(columns * rows)), {}, {}};
    std::memcpy(static_cast<void*>(screen.Sized.Cells.data()), data,
                std::min(size, screen.Sized.Cells.size() * sizeof(TextCell)));
    if (size % 3 == 0) {
        // 24-bit colours from the input's bytes too, on every other cell.
        screen.Sized.Rgb.resize(screen.Sized.Cells.size());
        for (std::size_t i = 0; i < screen.Sized.Rgb.size() && i * 3 + 2 < size; i += 2)
            screen.Sized.Rgb[i] = CellRgb{RgbGiven | static_cast<std::uint32_t>(data[i * 3] << 16 | data[i * 3 + 1] << 8),
                                          i % 4 == 0 ? RgbGiven | data[i * 3 + 2] : 0};
    }
    screen.Minimum = size % 2 == 0 ? ArtViewMinimum : PageMinimum;
    for (const TerminalSize terminal : {TerminalSize{std::max(columns, 80), std::max(rows, 25)}, TerminalSize{100, 30},
                                        TerminalSize{220, 70}, TerminalSize{40, 12}}) {
        out.clear();
        render_screen(view, screen, terminal, depth, out);
        if (has_stray_controls(out)) __builtin_trap();
        out.clear();
        render_screen(view, screen, terminal, depth, out);
        if (!out.empty()) __builtin_trap();
    }
    return 0;
}
