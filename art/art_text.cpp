#include "art_text.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "art_exports.h"
#include "command_line.h"
#include "file_descriptor.h"
#include "terminal_renderer.h"

namespace {

constexpr std::size_t WriteBytes = 64 * 1024;

// A 24-bit colour as the depth shows it (terminal_pen.h).
TerminalColour terminal_colour(std::uint32_t rgb, ColourDepth depth, bool background)
{
    return rgb_terminal_colour(rgb & 0xFFFFFF, background, depth, vga_default_palette());
}

// The pen of each attribute in the canvas's palette: its foreground, its background
// (bright with iCE colours), and blink where the attribute blinks and iCE colours do
// not take the bit.
std::array<Pen, 256> attribute_pens(const ArtCanvas& canvas, ColourDepth depth)
{
    std::array<Pen, 256> pens{};
    for (std::size_t attribute = 0; attribute < pens.size(); ++attribute) {
        const std::size_t background = (attribute >> 4) & (canvas.IceColours ? 15 : 7);
        pens[attribute] = Pen{terminal_colour(canvas.Palette[attribute & 15], depth, false),
                              terminal_colour(canvas.Palette[background], depth, true),
                              !canvas.IceColours && (attribute & 0x80) != 0};
    }
    return pens;
}

// The cell's pen: its attribute's, but for the 24-bit colours the cell holds, where
// the depth has more than the 16 (with fewer, the attribute holds the nearest of them).
Pen cell_pen(const ArtCanvas& canvas, std::size_t index, const TextPens& pens)
{
    const Pen& pen = pens.pens[canvas.Cells[index].attribute];
    const ColourDepth depth = pens.colours.depth;
    if (canvas.Rgb.empty() || (depth != ColourDepth::direct && depth != ColourDepth::palette_256)) return pen;
    const CellRgb rgb = canvas.Rgb[index];
    Pen given = pen;
    if ((rgb.foreground & RgbGiven) != 0) given.foreground = terminal_colour(rgb.foreground, depth, false);
    if ((rgb.background & RgbGiven) != 0) given.background = terminal_colour(rgb.background, depth, true);
    return given;
}

// The cells of the row up to its last that shows something: a glyph, or a background
// (in plain text only a glyph counts).
int shown_length(const ArtCanvas& canvas, int row, bool plain)
{
    for (int column = canvas.Columns; column > 0; --column) {
        const std::size_t index = canvas_index(canvas, row, column - 1);
        const std::uint8_t character = canvas.Cells[index].character;
        const bool blank_glyph = character == 32 || character == 0 || character == 255;
        if (plain ? !blank_glyph : !blank_canvas_cell(canvas, index)) return column;
    }
    return 0;
}

// A canvas with nothing to show: an empty file, or blank lines alone.
bool nothing_shown(const ArtCanvas& canvas, bool plain)
{
    for (int row = 0; row < canvas.Rows; ++row)
        if (shown_length(canvas, row, plain) > 0) return false;
    return true;
}

ExportResult write_failure() { return {1, std::string("vistrel: cannot write the text: ") + std::strerror(errno)}; }

} // namespace

TextPens text_pens(const ArtCanvas& canvas, const TextColours& colours)
{
    return TextPens{colours, colours.plain ? std::array<Pen, 256>{} : attribute_pens(canvas, colours.depth)};
}

void append_text_row(const ArtCanvas& canvas, int row, const TextPens& pens, std::string& out)
{
    const bool plain = pens.colours.plain;
    const int length = shown_length(canvas, row, plain);
    bool pen_known = false;
    Pen pen{};
    for (int column = 0; column < length; ++column) {
        const std::size_t index = canvas_index(canvas, row, column);
        if (!plain) {
            const Pen wanted = cell_pen(canvas, index, pens);
            append_pen_change(out, pen_known ? &pen : nullptr, wanted, pens.colours.depth);
            pen = wanted;
            pen_known = true;
        }
        out += glyph_utf8(canvas.Cells[index].character);
    }
    if (pen_known) out += "\x1b[0m";
    out += '\n';
}

ExportResult export_art_text(const std::vector<std::string>& files, const TextColours& colours, int output_fd)
{
    std::string out;
    std::string lines; // the members not shown
    const auto flush = [&] {
        const bool written = write_all(output_fd, out);
        out.clear();
        return written;
    };
    for (const ArtEntry& entry : art_entries(files)) {
        if (!entry.Refusal.empty() && entry.Pack != nullptr) {
            lines += (lines.empty() ? "" : "\n") + entry_refusal_line(entry, "not written", entry.Refusal);
            continue;
        }
        ArtPiece piece;
        std::string error;
        if (!load_art_entry(entry, piece, error)) {
            flush();
            return {2, "vistrel: cannot show '" + printable_argument(entry.Name) + "': " + error};
        }
        if (nothing_shown(piece.Canvas, colours.plain)) continue; // as cat writes nothing of an empty file
        const TextPens pens = text_pens(piece.Canvas, colours);
        for (int row = 0; row < piece.Canvas.Rows; ++row) {
            append_text_row(piece.Canvas, row, pens, out);
            if (out.size() >= WriteBytes && !flush()) return write_failure();
        }
    }
    if (!flush()) return write_failure();
    return {0, lines};
}
