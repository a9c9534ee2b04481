// ansi_write against ansi_write_char: the same bytes, cut into writes of random sizes,
// go once through the piece-at-a-time path and once a byte at a time, each on its own
// console. After every write both must hold the same page, cursor, attributes and
// device state (open sequence and its parameter text, previous byte, saved position,
// scroll count, wrap mark, bell), and have sounded the same tones.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ansi_device.h"
#include "memory_console.h"

namespace {

struct Side {
    MemoryConsole console;
    ScreenState screen{};
    AnsiTextDevice device{};
    std::uint32_t rows_scrolled_off = 0;
};

Side* Active = nullptr;

void count_row_scrolled_off(const TextCell* row)
{
    if (row != Screen.Page.data()) __builtin_trap();
    ++Active->rows_scrolled_off;
}

void enter(Side& side)
{
    start_text_screen(side.console);
    Screen = side.screen;
    AnsiDevice = side.device;
    Active = &side;
}

void leave(Side& side)
{
    side.screen = Screen;
    side.device = AnsiDevice;
}

bool same(const Side& a, const Side& b)
{
    const ScreenState& s = a.screen;
    const ScreenState& t = b.screen;
    const AnsiTextDevice& d = a.device;
    const AnsiTextDevice& e = b.device;
    if (s.Page != t.Page || s.CursorColumn != t.CursorColumn || s.CursorRow != t.CursorRow ||
        s.CurrentAttribute != t.CurrentAttribute || s.NormalAttribute != t.NormalAttribute)
        return false;
    if (d.InSequence != e.InSequence || !(d.AnsiParams == e.AnsiParams) || d.PreviousChar != e.PreviousChar ||
        d.SavedColumn != e.SavedColumn || d.SavedRow != e.SavedRow || d.ScrollCount != e.ScrollCount ||
        d.RowEnteredByWrap != e.RowEnteredByWrap || d.BellRung != e.BellRung || d.BellEnded_ms != e.BellEnded_ms)
        return false;
    if (a.rows_scrolled_off != d.ScrollCount || b.rows_scrolled_off != e.ScrollCount) return false;
    const auto& tones_a = a.console.tones();
    const auto& tones_b = b.console.tones();
    if (tones_a.size() != tones_b.size()) return false;
    for (std::size_t i = 0; i < tones_a.size(); ++i)
        if (tones_a[i].frequency_hz != tones_b[i].frequency_hz || tones_a[i].time_ms != tones_b[i].time_ms)
            return false;
    return true;
}

} // namespace

// Input: four bytes seed the write sizes, one byte is the starting attribute, the
// rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5) return 0;
    std::uint32_t seed = static_cast<std::uint32_t>(data[0] | data[1] << 8 | data[2] << 16) |
                         static_cast<std::uint32_t>(data[3]) << 24;
    const std::uint8_t attribute = data[4];
    std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);

    static Side bytewise;
    static Side piecewise;
    for (Side* side : {&bytewise, &piecewise}) {
        side->console = MemoryConsole{};
        start_text_screen(side->console);
        start_ansi_device();
        Screen.CurrentAttribute = attribute;
        AnsiDevice.RowScrolledOff = count_row_scrolled_off;
        side->rows_scrolled_off = 0;
        leave(*side);
    }
    while (!text.empty()) {
        seed = seed * 1664525u + 1013904223u;
        // Sizes from 1 to 512, small ones as often as large ones.
        const std::size_t limit = std::size_t{1} << ((seed >> 24) % 10);
        std::size_t length = 1 + (seed >> 8) % limit;
        if (length > text.size()) length = text.size();
        const std::string_view piece = text.substr(0, length);
        text.remove_prefix(length);

        enter(bytewise);
        for (char c : piece) ansi_write_char(static_cast<std::uint8_t>(c));
        leave(bytewise);
        enter(piecewise);
        ansi_write(piece);
        leave(piecewise);
        if (!same(bytewise, piecewise)) __builtin_trap();
    }
    return 0;
}
