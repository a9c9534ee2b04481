// Any file makes a canvas of whole rows within the row cap and the declared width, the
// same canvas whether read from memory or from disk in pieces, and a view that every
// key (those at the input's end: moves, counts, searches, the help page) keeps inside
// the canvas. Interpreted in pieces of the sizes its first byte
// chooses, the rows the art dialect's page has left behind after each piece (the rows a
// load calls final) are those of the finished canvas.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "art_loader_state.h"
#include "art_keys.h"
#include "art_view.h"
#include "art_window.h"
#include "key_codes.h"
#include "memory_console.h"

namespace {
// Set once at start-up; each input then overwrites the same file.
std::string FilePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A writable array, because mkdtemp replaces the X's in place.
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
    ArtView = ArtViewState();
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
    // ANSI text alone: another format's loader draws the canvas its own way.
    const bool ansi = from_memory.Format == ArtFormat::ansi;
    for (std::size_t at = 0; ansi && at < text.size() && !art.Interpreter.Ended && !art.Page.Stopped; at += piece_bytes) {
        ansi_interpret(ArtDialect, art.Interpreter, art.Page, text.subspan(at, std::min(piece_bytes, text.size() - at)));
        const int final_rows = pieces.Rows - art.Page.Rows;
        if (final_rows > canvas.Rows || final_rows < checked_rows) __builtin_trap();
        for (int row = checked_rows; row < final_rows; ++row)
            if (!std::equal(&canvas_cell(pieces, row, 0), &canvas_cell(pieces, row, 0) + canvas.Columns,
                            &canvas_cell(canvas, row, 0)))
                __builtin_trap();
        checked_rows = final_rows;
    }
    // Keys from the input's end, as typed (bytes below 8 stand for extended keys): after
    // each, the view's window stays inside the canvas shown (the file's, or the help page).
    constexpr std::uint8_t Scans[] = {ScanDown, ScanUp, ScanPageDown, ScanPageUp, ScanHome, ScanEnd, ScanLeft, ScanRight};
    const std::size_t key_count = std::min<std::size_t>(size, 48);
    for (std::size_t k = 0; k < key_count; ++k) {
        std::uint8_t character = data[size - 1 - k];
        std::uint8_t scan = 0;
        if (character == 'B') continue; // the playback waits on keys of its own
        if (character < std::size(Scans)) {
            scan = Scans[character];
            character = 0;
        }
        if (!act_on_art_key(character, scan, k + 1 < key_count)) break;
        draw_art_view();
        const ArtCanvas& shown = ArtView.Piece.Canvas;
        if (ArtView.TopRow < 0 || ArtView.TopRow > std::max(0, shown.Rows - view_rows())) __builtin_trap();
        if (ArtView.LeftColumn < 0 || ArtView.LeftColumn > std::max(0, shown.Columns - view_columns()))
            __builtin_trap();
    }
    return 0;
}
