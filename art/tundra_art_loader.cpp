#include "tundra_art_loader.h"

#include "ansi_rendition.h"

#include <algorithm>
#include <array>

#include "art_loader_state.h"

namespace {

constexpr int TundraHeaderBytes = 9;
constexpr int TundraColumns = 80;
constexpr TextCell BlankCell{32, 7};

std::uint32_t big_endian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// The command's bytes in all, the command byte included; 1 for a glyph.
int command_length(std::uint8_t first)
{
    switch (first) {
    case 1: return 9;  // row, column
    case 2: return 6;  // glyph, foreground
    case 4: return 6;  // glyph, background
    case 6: return 10; // glyph, foreground, background
    default: return 1;
    }
}

void draw_glyph(ArtLoad& load, TundraArtState& state, std::uint8_t glyph)
{
    ArtCanvas& canvas = load.Piece->Canvas;
    if (state.row >= ArtRowCap - 1) { // placed past the rows a canvas may have
        if (canvas.StoppedAt.empty()) canvas.StoppedAt = "a glyph placed past row " + std::to_string(ArtRowCap - 1);
        return;
    }
    if (state.row >= canvas.Rows) add_canvas_rows(canvas, state.row + 1 - canvas.Rows, BlankCell);
    const int attribute = nearest_attribute_colour(canvas.Palette, state.foreground) |
                          nearest_attribute_colour(canvas.Palette, state.background) << 4;
    canvas_cell(canvas, state.row, state.column) = TextCell{glyph, static_cast<std::uint8_t>(attribute)};
    canvas_rgb_plane(canvas)[canvas_index(canvas, state.row, state.column)] =
        CellRgb{RgbGiven | state.foreground, RgbGiven | state.background};
    if (++state.column == TundraColumns) {
        state.column = 0;
        ++state.row;
    }
}

void run_command(ArtLoad& load, TundraArtState& state)
{
    const std::uint8_t* bytes = state.command.data();
    switch (bytes[0]) {
    case 1: {
        // Rows past the canvas's cap are cut when a glyph reaches them.
        state.row = static_cast<int>(std::min<std::uint32_t>(big_endian(bytes + 1), ArtRowCap));
        state.column = static_cast<int>(std::min<std::uint32_t>(big_endian(bytes + 5), TundraColumns - 1));
        break;
    }
    case 2:
        state.foreground = big_endian(bytes + 2) & 0xFFFFFF;
        draw_glyph(load, state, bytes[1]);
        break;
    case 4:
        state.background = big_endian(bytes + 2) & 0xFFFFFF;
        draw_glyph(load, state, bytes[1]);
        break;
    case 6:
        state.foreground = big_endian(bytes + 2) & 0xFFFFFF;
        state.background = big_endian(bytes + 6) & 0xFFFFFF;
        draw_glyph(load, state, bytes[1]);
        break;
    default: draw_glyph(load, state, bytes[0]); break;
    }
}

} // namespace

int nearest_attribute_colour(const ArtPalette& palette, std::uint32_t rgb, int colours)
{
    return nearest_colour(std::span(palette).first(static_cast<std::size_t>(colours)), rgb);
}

void start_tundra_art(ArtLoad& load)
{
    start_canvas(load.Piece->Canvas, TundraColumns, load.Piece->Sauce);
    load.Piece->Canvas.IceColours = true; // the nearest background may be a bright one
    load.Loader->Tundra = TundraArtState{};
    load.Offset = std::min<std::uint64_t>(TundraHeaderBytes, load.TextEnd);
    // Every byte is a glyph here: the Ctrl-Z before a SAUCE record is none.
    std::array<std::uint8_t, 1> last{};
    if (load.Piece->Sauce.Present && load.TextEnd > load.Offset && read_at(load.Source, load.TextEnd - 1, last) == 1 &&
        last[0] == 0x1A)
        --load.TextEnd;
}

bool take_tundra_art(ArtLoad& load, std::span<const std::uint8_t> chunk)
{
    TundraArtState& state = load.Loader->Tundra;
    for (const std::uint8_t byte : chunk) {
        state.command[static_cast<std::size_t>(state.command_bytes++)] = byte;
        if (state.command_bytes < command_length(state.command[0])) continue;
        run_command(load, state);
        state.command_bytes = 0;
        if (load.Piece->Canvas.Cut) return false;
    }
    return true;
}

int tundra_art_rows_final(const ArtLoad& load)
{
    // A position command can go back to any row: only the whole load is final.
    return load.Finished ? load.Piece->Canvas.Rows : 0;
}

void finish_tundra_art(ArtLoad& load)
{
    if (load.Loader->Tundra.command_bytes > 0)
        load.Piece->Canvas.StoppedAt = "the file ends inside a TundraDraw command";
    finish_canvas(load.Piece->Canvas, load.Piece->Canvas.Rows);
}
