// Any file content is rendered and captured without writing past the BackBuffer, and
// the view opens with TopRow inside it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "file_viewer.h"
#include "memory_console.h"
#include "temp_directory.h"
#include "viewer_reset.h"

namespace {
std::optional<TempDirectory> Scratch;
std::string FilePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One scratch file for the run, named by its whole path: libFuzzer keeps the
    // current directory for its corpus and dictionary paths.
    Scratch.emplace(TempDirectory::Place::aside);
    FilePath = (Scratch->path() / "FUZZ.NFO").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(FilePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    MemoryConsole console;
    start_text_screen(console);
    reset_viewer_state();
    // Scroll around, then leave: Page Up, Up, Down, Page Down, Escape.
    console.type_keys(std::string("\0I\0H\0P\0Q\x1b", 9));
    view_file(FilePath + "    ");
    if (FileView.NextRow < 1 || FileView.NextRow > BackBufferRows) __builtin_trap();
    if (FileView.NextRow > 24 && (FileView.TopRow < 0 || FileView.TopRow + 24 > FileView.NextRow)) __builtin_trap();
    if (FileView.Rows) __builtin_trap();
    return 0;
}
