#include "art_text.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "art_input.h"
#include "command_line.h"
#include "file_descriptor.h"

namespace {

constexpr int StandardOutput = 1;
constexpr std::size_t WriteBytes = 64 * 1024;

// The pen of each attribute: its foreground, its background (bright with iCE, where
// the depth has bright backgrounds; with eight colours the nearest of them), and blink
// where the attribute blinks and iCE does not take the bit.
std::array<Pen, 256> attribute_pens(bool ice, ColourDepth depth)
{
    const Palette registers = vga_default_palette();
    const bool eight = depth == ColourDepth::colours_8 || depth == ColourDepth::linux_console;
    std::array<Pen, 256> pens{};
    for (int attribute = 0; attribute < 256; ++attribute) {
        const auto plain = static_cast<std::uint8_t>(attribute & 0x7F);
        Pen pen = attribute_pen(registers, plain, depth);
        const int background = (attribute >> 4) & 15;
        if (ice && background >= 8) {
            const Rgb bright = register_colour(registers, AttributeRegister[background]);
            pen.background = eight ? static_cast<TerminalColour>(nearest_of_16(bright, 8))
                                   : attribute_pen(registers, static_cast<std::uint8_t>(background), depth).foreground;
        }
        pen.blink = !ice && (attribute & 0x80) != 0;
        pens[static_cast<std::size_t>(attribute)] = pen;
    }
    return pens;
}

bool blank_glyph(std::uint8_t character) { return character == 32 || character == 0 || character == 255; }

// The cells of the row up to its last that shows something: a glyph, or a background
// (in plain text only a glyph counts).
int shown_length(const ArtCanvas& canvas, int row, bool plain)
{
    const std::uint8_t background_bits = canvas.IceColours ? 0xF0 : 0x70;
    for (int column = canvas.Columns; column > 0; --column) {
        const TextCell& cell = canvas_cell(canvas, row, column - 1);
        if (!blank_glyph(cell.character) || (!plain && (cell.attribute & background_bits) != 0)) return column;
    }
    return 0;
}

} // namespace

TextPens text_pens(const ArtCanvas& canvas, const TextColours& colours)
{
    return TextPens{colours, colours.plain ? std::array<Pen, 256>{} : attribute_pens(canvas.IceColours, colours.depth)};
}

void append_text_row(const ArtCanvas& canvas, int row, const TextPens& pens, std::string& out)
{
    const bool plain = pens.colours.plain;
    const int length = shown_length(canvas, row, plain);
    const Pen* pen = nullptr;
    for (int column = 0; column < length; ++column) {
        const TextCell& cell = canvas_cell(canvas, row, column);
        if (!plain) {
            const Pen& wanted = pens.pens[cell.attribute];
            append_pen_change(out, pen, wanted, pens.colours.depth);
            pen = &wanted;
        }
        out += glyph_utf8(cell.character);
    }
    if (pen != nullptr) out += "\x1b[0m";
    out += '\n';
}

TextExportResult export_art_text(const std::vector<std::string>& files, const TextColours& colours)
{
    std::string out;
    const auto flush = [&] {
        const bool written = write_all(StandardOutput, out);
        out.clear();
        return written;
    };
    for (const std::string& file : files) {
        ArtPiece piece;
        std::string error;
        if (!read_named_art(file, piece, error)) {
            flush();
            return {2, "vistrel: cannot show '" + printable_argument(file) + "': " + error};
        }
        const TextPens pens = text_pens(piece.Canvas, colours);
        for (int row = 0; row < piece.Canvas.Rows; ++row) {
            append_text_row(piece.Canvas, row, pens, out);
            if (out.size() >= WriteBytes && !flush()) return {1, std::string("vistrel: cannot write the text: ") + std::strerror(errno)};
        }
    }
    if (!flush()) return {1, std::string("vistrel: cannot write the text: ") + std::strerror(errno)};
    return {};
}
