// Any file makes a canvas of whole rows within the row cap and the declared width, the
// same canvas whether read from memory or from disk in pieces, and a view that every
// key keeps inside the canvas.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "art_view.h"
#include "memory_console.h"

namespace {
std::string FilePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/zol-art-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) __builtin_trap();
    FilePath = std::string(pattern) + "/FUZZ.ANS";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(FilePath, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    MemoryConsole console;
    start_text_screen(console);
    ArtPiece from_memory;
    read_art_bytes(bytes, from_memory);
    const ArtCanvas& canvas = from_memory.Canvas;
    if (canvas.Rows < 1 || canvas.Rows > ArtRowCap) __builtin_trap();
    if (canvas.Columns < 1 || canvas.Columns > ArtMaxColumns) __builtin_trap();
    if (canvas.Cells.size() != static_cast<std::size_t>(canvas.Rows) * static_cast<std::size_t>(canvas.Columns))
        __builtin_trap();
    ArtView = ArtViewState{};
    ArtView.Files = {FilePath};
    std::string error;
    if (!read_art_file(FilePath, ArtView.Piece, error)) __builtin_trap();
    if (ArtView.Piece.Canvas.Cells != canvas.Cells || ArtView.Piece.Sauce.Comments != from_memory.Sauce.Comments)
        __builtin_trap();
    const std::uint8_t keys[][2] = {{0, 81}, {0, 77}, {'i', 0}, {'x', 0}, {0, 79}, {0, 77}, {'b', 0}, {0, 75}};
    for (const auto& key : keys) {
        act_on_art_key(key[0], key[1]);
        draw_art_view();
        if (ArtView.TopRow < 0 || (ArtView.TopRow > 0 && ArtView.TopRow + ArtViewRows > canvas.Rows)) __builtin_trap();
        if (ArtView.LeftColumn < 0 || ArtView.LeftColumn + ScreenColumns > std::max(canvas.Columns, ScreenColumns))
            __builtin_trap();
    }
    return 0;
}
