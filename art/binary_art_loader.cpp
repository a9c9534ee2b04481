/*
 * Draws files that store screen cells as glyph and attribute bytes, raw or in runs. A start
 * function reads the header, sets the canvas, the pair coding and the expected cell count, and
 * moves load.Offset and load.TextEnd so that only the cell data is left between them.
 * take_binary_art then feeds each byte to the decoder for that coding, and the decoders place
 * their cells through put_cell. The decoders' position is kept in load.Loader->Binary, so a chunk
 * may end inside a pair or run; starting resets it, so it must come before the first chunk.
 */
#include "binary_art_loader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "art_loader_state.h"

namespace {

constexpr int BinDefaultColumns = 160;
constexpr int XbinHeaderBytes = 11;
constexpr int IdfHeaderBytes = 12;
// One byte, 64 palette entries of three bytes, and a font of 256 glyphs by 16 scan lines: 4289
// bytes.
constexpr int AdfHeaderBytes = 1 + 192 + 4096;
constexpr int IdfTailBytes = 4096 + 48; // the font, then the palette
constexpr TextCell BlankCell{32, 7};

// A 6-bit DAC value to 8 bits, its top bits repeated below (as ansilove scales them;
// 0, 21, 42 and 63 give the VGA's 0, 85, 170 and 255 either way).
std::uint32_t six_bit_rgb(const std::uint8_t* components)
{
    const auto scale = [&](int k) {
        const unsigned value = components[k] & 63U;
        // For example 32 becomes 128 | 2 = 130.
        return static_cast<std::uint32_t>(value << 2 | value >> 4);
    };
    return scale(0) << 16 | scale(1) << 8 | scale(2);
}

void take_palette16(ArtCanvas& canvas, const std::uint8_t* components)
{
    for (int colour = 0; colour < 16; ++colour)
        canvas.Palette[static_cast<std::size_t>(colour)] = six_bit_rgb(components + colour * 3);
}

// The caller makes sure that lines holds height * glyphs bytes.
void take_font(ArtCanvas& canvas, const std::uint8_t* lines, int height, int glyphs)
{
    canvas.Font.Height = height;
    canvas.Font.Glyphs = glyphs;
    canvas.Font.Lines.assign(lines, lines + height * glyphs);
}

// The bytes from offset on, as many as the text holds of `count`.
std::vector<std::uint8_t> read_text(const ArtLoad& load, std::uint64_t offset, std::size_t count)
{
    // Checked first because the subtraction below is unsigned and would wrap round.
    if (offset >= load.TextEnd) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, load.TextEnd - offset)));
    // A failed read gives an empty vector and a short one a shorter vector, so callers compare the
    // size with what they asked for.
    const long got = read_at(load.Source, offset, bytes);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

// The Ctrl-Z that a SAUCE record's writer puts before the record is no part of the
// data: dropped where it is there and the pairs from data_start on would otherwise end
// in half a pair (a file without it keeps its last byte, whatever it is).
void drop_eof_marker(ArtLoad& load, std::uint64_t data_start)
{
    // With 4001 bytes of data, the last is dropped if it is 0x1A, leaving 2000 pairs. The test
    // against data_start comes before the unsigned subtraction.
    if (!load.Piece->Sauce.Present || load.TextEnd <= data_start || (load.TextEnd - data_start) % 2 == 0) return;
    std::array<std::uint8_t, 1> last{};
    if (read_at(load.Source, load.TextEnd - 1, last) == 1 && last[0] == 0x1A) --load.TextEnd;
}

void note(ArtLoad& load, const std::string& text)
{
    std::string& stopped = load.Piece->Canvas.StoppedAt;
    // The first reason stays, so a problem in the header is not replaced by the shortage of data
    // it leads to.
    if (stopped.empty()) stopped = text;
}

// The canvas `width` columns wide (as wide as it may be) and the pairs' reader set up.
void start_pairs(ArtLoad& load, int width, PairCoding coding, std::int64_t cells)
{
    BinaryArtState& state = load.Loader->Binary;
    start_canvas(load.Piece->Canvas, width, load.Piece->Sauce);
    state = BinaryArtState{};
    // The file's own width, even where the canvas is narrower, since cells are laid out by it; at
    // least 1 because it is a divisor.
    state.width = std::max(width, 1);
    state.coding = coding;
    // A negative count means that the file declares none and the cells go on until the data ends.
    state.cells = cells;
    if (width > ArtMaxColumns)
        note(load, std::to_string(width) + " columns: the first " + std::to_string(ArtMaxColumns) + " drawn");
}

// Nothing to draw: the header gives no cells, or lies beyond repair.
void start_nothing(ArtLoad& load, const std::string& why)
{
    start_pairs(load, 80, PairCoding::plain, 0);
    // Set after start_pairs, which resets the state. The count of 0 also keeps finish_binary_art
    // from reporting missing rows.
    load.Loader->Binary.done = true;
    note(load, why);
}

void put_cell(ArtLoad& load, BinaryArtState& state, TextCell cell)
{
    if (state.done) return;
    if (state.cells >= 0 && state.placed >= state.cells) {
        state.done = true;
        return;
    }
    ArtCanvas& canvas = load.Piece->Canvas;
    // At width 160, the cell after 325 placed ones goes to row 2, column 5, both counted from 0.
    const std::int64_t row = state.placed / state.width;
    const auto column = static_cast<int>(state.placed % state.width);
    // Rows are added as cells reach them, so a header declaring a huge height takes no memory by
    // itself; when no row can be added, the drawing ends.
    if (row >= canvas.Rows && add_canvas_rows(canvas, 1, BlankCell) == 0) {
        state.done = true;
        return;
    }
    // A cell right of the canvas is not drawn but still counted, or the cells after it would shift
    // to the left.
    if (column < canvas.Columns) canvas_cell(canvas, static_cast<int>(row), column) = cell;
    ++state.placed;
}

void take_plain(ArtLoad& load, BinaryArtState& state, std::uint8_t byte)
{
    if (state.stage == 0) {
        state.glyph = byte;
        state.stage = 1;
    } else {
        put_cell(load, state, TextCell{state.glyph, byte});
        state.stage = 0;
    }
}

// XBin's runs: a byte of kind (bits 6-7) and count less one (bits 0-5), then the pairs
// (kind 0), one glyph and the attributes (1), one attribute and the glyphs (2), or one
// pair repeated (3).
void take_xbin(ArtLoad& load, BinaryArtState& state, std::uint8_t byte)
{
    if (state.run_left == 0) {
        // The byte 0xC4 is kind 3 with a count of 4 + 1 = 5.
        state.run_kind = byte >> 6;
        state.run_left = (byte & 63) + 1;
        state.stage = 0;
        return;
    }
    // The first byte after the header is the attribute for kind 2 and the glyph for the others.
    if (state.stage == 0) {
        (state.run_kind == 2 ? state.attribute : state.glyph) = byte;
        state.stage = 1;
        return;
    }
    switch (state.run_kind) {
    case 0:
        put_cell(load, state, TextCell{state.glyph, byte});
        state.stage = 0;
        --state.run_left;
        break;
    // The stage stays at 1 for kinds 1 and 2, so the shared glyph or attribute serves the whole
    // run while each further byte completes a cell.
    case 1:
        put_cell(load, state, TextCell{state.glyph, byte});
        --state.run_left;
        break;
    case 2:
        put_cell(load, state, TextCell{byte, state.attribute});
        --state.run_left;
        break;
    default:
        // One byte can place up to 64 cells here, so the loop also stops once the canvas takes no
        // more.
        for (; state.run_left > 0 && !state.done; --state.run_left) put_cell(load, state, TextCell{state.glyph, byte});
        state.run_left = 0;
        break;
    }
}

// iCE Draw's runs: the pair 01 00 marks one, followed by its count (16 bits) and the
// pair to repeat; every other pair stands for itself.
void take_idf(ArtLoad& load, BinaryArtState& state, std::uint8_t byte)
{
    switch (state.stage) {
    case 0:
        state.glyph = byte;
        state.stage = 1;
        break;
    case 1:
        // Glyph 1 with attribute 0 is therefore never a cell by itself; it can only be drawn as
        // the pair of a run.
        if (state.glyph == 1 && byte == 0) {
            state.stage = 2;
        } else {
            put_cell(load, state, TextCell{state.glyph, byte});
            state.stage = 0;
        }
        break;
    case 2:
        state.run_left = byte;
        state.stage = 3;
        break;
    case 3:
        // The low byte comes first: 2C 01 is a count of 300.
        state.run_left |= byte << 8;
        state.stage = 4;
        break;
    case 4:
        state.glyph = byte;
        state.stage = 5;
        break;
    default:
        // The bytes 01 00 05 00 41 07 draw five cells of glyph 0x41 with attribute 7; a count of 0
        // draws none.
        for (; state.run_left > 0 && !state.done; --state.run_left) put_cell(load, state, TextCell{state.glyph, byte});
        state.run_left = 0;
        state.stage = 0;
        break;
    }
}

} // namespace

void start_bin_art(ArtLoad& load)
{
    const int declared = sauce_columns(load.Piece->Sauce);
    // This format has no header, so the width comes from the SAUCE record or the default, and the
    // cell count is left open.
    start_pairs(load, declared > 0 ? declared : BinDefaultColumns, PairCoding::plain, -1);
    drop_eof_marker(load, 0);
}

void start_adf_art(ArtLoad& load)
{
    const std::vector<std::uint8_t> header = read_text(load, 0, AdfHeaderBytes);
    if (header.size() < AdfHeaderBytes) {
        start_nothing(load, "the file ends inside its ADF header");
        return;
    }
    start_pairs(load, 80, PairCoding::plain, -1);
    ArtCanvas& canvas = load.Piece->Canvas;
    canvas.IceColours = true;
    // The file's palette is indexed by DAC register, not by colour, so each colour is looked up
    // through AttributeRegister: register r starts at byte 1 + 3r, register 20 at byte 61.
    for (int colour = 0; colour < 16; ++colour)
        canvas.Palette[static_cast<std::size_t>(colour)] =
            six_bit_rgb(&header[static_cast<std::size_t>(1 + AttributeRegister[static_cast<std::size_t>(colour)] * 3)]);
    take_font(canvas, &header[1 + 192], 16, 256);
    load.Offset = AdfHeaderBytes;
    drop_eof_marker(load, AdfHeaderBytes);
}

void start_xbin_art(ArtLoad& load)
{
    const std::vector<std::uint8_t> header = read_text(load, 0, XbinHeaderBytes);
    if (header.size() < XbinHeaderBytes) {
        start_nothing(load, "the file ends inside its XBin header");
        return;
    }
    const int width = header[5] | header[6] << 8;
    const int height = header[7] | header[8] << 8;
    const int font_height = header[9];
    const std::uint8_t flags = header[10];
    const bool has_palette = (flags & 1) != 0;
    const bool has_font = (flags & 2) != 0;
    const int glyphs = (flags & 16) != 0 ? 512 : 256;
    if (width == 0 || height == 0) {
        start_nothing(load,
                      "the XBin header gives " + std::to_string(width) + " x " + std::to_string(height) + " cells");
        return;
    }
    // Multiplied in 64 bits, as two 16-bit sizes can give more cells than an int holds.
    start_pairs(load, width, (flags & 4) != 0 ? PairCoding::xbin_runs : PairCoding::plain,
                static_cast<std::int64_t>(width) * height);
    ArtCanvas& canvas = load.Piece->Canvas;
    canvas.IceColours = (flags & 8) != 0;
    canvas.DeclaredRows = height;
    std::uint64_t offset = XbinHeaderBytes;
    if (has_palette) {
        const std::vector<std::uint8_t> palette = read_text(load, offset, 48);
        // A palette cut short leaves the canvas's colours as they were.
        if (palette.size() == 48) take_palette16(canvas, palette.data());
        offset += 48;
    }
    if (has_font) {
        const std::size_t font_bytes = static_cast<std::size_t>(font_height) * static_cast<std::size_t>(glyphs);
        const std::vector<std::uint8_t> font = read_text(load, offset, font_bytes);
        if (font_height < 1 || font_height > 32)
            note(load, "a font of " + std::to_string(font_height) + " scan lines: drawn in the VGA font");
        else if (font.size() == font_bytes)
            take_font(canvas, font.data(), font_height, glyphs);
        // Skipped even when the font is not used, because the cell data starts after it.
        offset += font_bytes;
    }
    if (offset > load.TextEnd) note(load, "the file ends inside its XBin palette or font");
    load.Offset = offset;
}

void start_idf_art(ArtLoad& load)
{
    const std::vector<std::uint8_t> header = read_text(load, 0, IdfHeaderBytes);
    if (header.size() < IdfHeaderBytes) {
        start_nothing(load, "the file ends inside its iCE Draw header");
        return;
    }
    const int x1 = header[4] | header[5] << 8;
    const int x2 = header[8] | header[9] << 8;
    if (x2 < x1) {
        start_nothing(load, "the iCE Draw header gives columns " + std::to_string(x1) + " to " + std::to_string(x2));
        return;
    }
    // Both columns are included: 0 to 79 makes 80.
    start_pairs(load, x2 - x1 + 1, PairCoding::idf_runs, -1);
    ArtCanvas& canvas = load.Piece->Canvas;
    canvas.IceColours = true;
    load.Offset = IdfHeaderBytes;
    // Done before the font and palette are read, because they are found by counting back from
    // TextEnd and one byte too many would shift them both.
    drop_eof_marker(load, IdfHeaderBytes + IdfTailBytes);
    if (load.TextEnd < IdfHeaderBytes + IdfTailBytes) {
        note(load, "no font and palette at the end of the iCE Draw data");
        return;
    }
    // Read before TextEnd is lowered, since read_text returns nothing from TextEnd on.
    const std::vector<std::uint8_t> tail = read_text(load, load.TextEnd - IdfTailBytes, IdfTailBytes);
    load.TextEnd -= IdfTailBytes; // the pairs end where the font begins
    if (tail.size() == IdfTailBytes) {
        take_font(canvas, tail.data(), 16, 256);
        take_palette16(canvas, tail.data() + 4096);
    }
}

bool take_binary_art(ArtLoad& load, std::span<const std::uint8_t> chunk)
{
    BinaryArtState& state = load.Loader->Binary;
    for (const std::uint8_t byte : chunk) {
        if (state.done) break;
        switch (state.coding) {
        case PairCoding::plain: take_plain(load, state, byte); break;
        case PairCoding::xbin_runs: take_xbin(load, state, byte); break;
        case PairCoding::idf_runs: take_idf(load, state, byte); break;
        }
    }
    // Ends the reading with the last declared cell, not with the byte after it. The false returned
    // tells the caller that no more data is wanted.
    if (state.cells >= 0 && state.placed >= state.cells) state.done = true;
    return !state.done;
}

int binary_art_rows_final(const ArtLoad& load)
{
    const BinaryArtState& state = load.Loader->Binary;
    // Only rows filled to their last column count: 325 cells at width 160 make 2 final rows, while
    // the third can still change.
    return static_cast<int>(std::min<std::int64_t>(state.placed / state.width, load.Piece->Canvas.Rows));
}

void finish_binary_art(ArtLoad& load)
{
    const BinaryArtState& state = load.Loader->Binary;
    ArtCanvas& canvas = load.Piece->Canvas;
    // For 80 x 25 cells with 1000 placed, the note says row 13 of 25. Files without a declared
    // count have nothing to be measured against.
    if (state.cells > 0 && state.placed < state.cells && !canvas.Cut)
        note(load, "the data ends at row " + std::to_string(state.placed / state.width + 1) + " of " +
                       std::to_string(state.cells / state.width));
    finish_canvas(canvas, canvas.Rows);
}
