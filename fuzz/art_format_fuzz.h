// One art format's loader over any bytes, named so that the format is chosen by its
// extension (a file whose first bytes are another format's header is read as that):
// the canvas keeps its shape (every row whole, 1-1000 columns, within the row cap, an
// Rgb plane beside every cell or none, a font of 1-32 lines of 256 or 512 glyphs or
// none) and the same bytes load to the same canvas twice. Each loader's target
// includes this with ZOL_FUZZ_NAME set to a file name of its format.
#include <cstddef>
#include <cstdint>

#include "art_load.h"

namespace {

ArtPiece load(const std::uint8_t* data, std::size_t size)
{
    ArtPiece piece;
    ArtLoad loading;
    open_art_bytes({data, size}, ZOL_FUZZ_NAME, piece, loading);
    while (load_art_chunk(loading)) {}
    finish_art_load(loading);
    return piece;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ArtPiece piece = load(data, size);
    const ArtCanvas& canvas = piece.Canvas;
    if (canvas.Columns < 1 || canvas.Columns > ArtMaxColumns) __builtin_trap();
    if (canvas.Rows < 1 || canvas.Rows > ArtRowCap) __builtin_trap();
    if (canvas.Cells.size() != static_cast<std::size_t>(canvas.Rows) * static_cast<std::size_t>(canvas.Columns))
        __builtin_trap();
    if (!canvas.Rgb.empty() && canvas.Rgb.size() != canvas.Cells.size()) __builtin_trap();
    const ArtFont& font = canvas.Font;
    if (font.Height != 0 && (font.Height > 32 || (font.Glyphs != 256 && font.Glyphs != 512) ||
                             font.Lines.size() != static_cast<std::size_t>(font.Height * font.Glyphs)))
        __builtin_trap();
    const ArtPiece again = load(data, size);
    if (again.Canvas.Cells != canvas.Cells || again.Canvas.StoppedAt != canvas.StoppedAt) __builtin_trap();
    return 0;
}
