// Any file content is rendered and captured without writing past the BackBuffer, and
// the view opens with TopRow inside it. The bytes reach the viewer straight from
// memory, as an open file's would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "file_viewer.h"
#include "memory_console.h"
#include "viewer_reset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryConsole console;
    start_text_screen(console);
    reset_viewer_state();
    // Scroll around, then leave: Page Up, Up, Down, Page Down, Escape.
    console.type_keys(std::string("\0I\0H\0P\0Q\x1b", 9));
    ByteSource source = memory_source({data, size});
    view_text(source);
    if (FileView.NextRow < 1 || FileView.NextRow > BackBufferRows) __builtin_trap();
    if (FileView.NextRow > 24 && (FileView.TopRow < 0 || FileView.TopRow + 24 > FileView.NextRow)) __builtin_trap();
    if (FileView.Rows) __builtin_trap();
    return 0;
}
