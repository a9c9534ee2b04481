// Any bytes, written to a bound channel in pieces the input chooses, keep the cursor
// on the page and the parameter text within its 255 characters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ansi_device.h"
#include "memory_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryConsole console;
    start_text_screen(console);
    start_ansi_device();
    TextChannel channel{};
    assign_ansi(channel);
    rewrite_channel(channel);
    // The first byte cuts the rest into writes of that many bytes (0: one write).
    const std::size_t cut = size > 0 ? data[0] : 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty()) text.remove_prefix(1);
    while (!text.empty()) {
        const std::size_t length = cut == 0 || cut > text.size() ? text.size() : cut;
        write_channel(channel, text.substr(0, length));
        text.remove_prefix(length);
        if (cursor_column() < 1 || cursor_column() > ScreenColumns || cursor_row() < 1 || cursor_row() > ScreenRows)
            __builtin_trap();
        if (AnsiDevice.AnsiParams.size() > 255) __builtin_trap();
    }
    close_channel(channel);
    return 0;
}
