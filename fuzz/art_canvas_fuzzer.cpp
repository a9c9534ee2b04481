// Any file makes a canvas of whole rows within the row cap and the declared width, the
// same canvas whether read from memory or from disk in pieces, and a view that every
// key keeps inside the canvas. Interpreted in pieces of the sizes its first byte
// chooses, the rows the art dialect's page has left behind after each piece (the rows a
// load calls final) are those of the finished canvas.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "art_loader_state.h"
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
    const std::size_t piece_bytes = size > 0 ? 1 + data[0] : 1;
    ArtCanvas pieces;
    pieces.Columns = canvas.Columns;
    static AnsiArtState art;
    start_canvas_page(art, pieces);
    const std::span<const std::uint8_t> text(data, std::min<std::uint64_t>(size, from_memory.Sauce.TextBytes));
    int checked_rows = 0;
    for (std::size_t at = 0; at < text.size() && !art.Interpreter.Ended && !art.Page.Stopped; at += piece_bytes) {
        ansi_interpret(ArtDialect, art.Interpreter, art.Page, text.subspan(at, std::min(piece_bytes, text.size() - at)));
        const int final_rows = pieces.Rows - art.Page.Rows;
        if (final_rows > canvas.Rows || final_rows < checked_rows) __builtin_trap();
        for (int row = checked_rows; row < final_rows; ++row)
            if (!std::equal(&canvas_cell(pieces, row, 0), &canvas_cell(pieces, row, 0) + canvas.Columns,
                            &canvas_cell(canvas, row, 0)))
                __builtin_trap();
        checked_rows = final_rows;
    }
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
