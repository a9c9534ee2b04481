// The canvas model's own operations: starting one from a SAUCE record's hints, adding
// rows within the cap, the Rgb plane made on demand, and settling a canvas once read.
#include "art_canvas.h"

#include <algorithm>

namespace {

// The row that ends a cut canvas.
void mark_cut(ArtCanvas& canvas)
{
    // A rule the canvas's full width with the message centred on it. With the cap at 100000 the
    // text is 46 characters, so on 80 columns it starts at column 17; on a canvas narrower than
    // the text it starts at 0 and loses its end.
    std::vector<TextCell> row(static_cast<std::size_t>(canvas.Columns), TextCell{196, 0x0C});
    const std::string text = " The file goes on: the view holds " + std::to_string(ArtRowCap) + " rows ";
    const std::size_t start = text.size() < row.size() ? (row.size() - text.size()) / 2 : 0;
    for (std::size_t i = 0; i < text.size() && start + i < row.size(); ++i)
        row[start + i] = TextCell{static_cast<std::uint8_t>(text[i]), 0x4F};
    // Added directly, because add_canvas_rows stops one row short of the cap to leave room for
    // this one.
    canvas.Cells.insert(canvas.Cells.end(), row.begin(), row.end());
    if (!canvas.Rgb.empty()) canvas.Rgb.resize(canvas.Cells.size());
    ++canvas.Rows;
}

bool row_blank(const ArtCanvas& canvas, int row)
{
    const std::size_t first = canvas_index(canvas, row, 0);
    for (std::size_t i = first; i < first + static_cast<std::size_t>(canvas.Columns); ++i)
        if (!blank_canvas_cell(canvas, i)) return false;
    return true;
}

} // namespace

ArtPalette vga_art_palette()
{
    const Palette registers = vga_default_palette();
    ArtPalette colours{};
    for (std::size_t colour = 0; colour < colours.size(); ++colour) {
        const auto reg = static_cast<std::size_t>(AttributeRegister[colour]);
        const auto scale = [&](std::size_t offset) {
            // Scales a 6-bit register value to 8 bits, the 31 rounding to nearest: 21 gives 85, 42
            // gives 170, 63 gives 255.
            return static_cast<std::uint32_t>((registers[reg * 3 + offset] * 255 + 31) / 63);
        };
        colours[colour] = scale(0) << 16 | scale(1) << 8 | scale(2);
    }
    return colours;
}

void start_canvas(ArtCanvas& canvas, int columns, const SauceInfo& sauce)
{
    // Everything goes back to its default, palette and font included, so a loader sets its own
    // only after this call.
    canvas = ArtCanvas{};
    canvas.Columns = std::clamp(columns, 1, ArtMaxColumns);
    canvas.IceColours = sauce_ice_colours(sauce);
    canvas.LetterSpacing = sauce_letter_spacing(sauce);
    canvas.Aspect = sauce_aspect(sauce);
    canvas.DeclaredRows = sauce_rows(sauce);
    if (sauce.DataType == 1 || sauce.DataType == 5) canvas.FontName = sauce.FontName;
}

int add_canvas_rows(ArtCanvas& canvas, int count, TextCell blank)
{
    // At 99990 rows a request for 25 finds room for 9: those are added and the canvas is marked
    // cut.
    const int room = ArtRowCap - 1 - canvas.Rows;
    if (count > room) {
        count = std::max(room, 0);
        canvas.Cut = true;
    }
    if (count <= 0) return 0;
    const std::size_t cells = static_cast<std::size_t>(count) * static_cast<std::size_t>(canvas.Columns);
    const std::size_t old_cells = canvas.Cells.size();
    // Growing may move the cells, so pointers into them must be taken again afterwards.
    canvas.Cells.resize(old_cells + cells);
    if (!(blank == TextCell{})) fill_cells(canvas.Cells.data() + old_cells, static_cast<int>(cells), blank);
    if (!canvas.Rgb.empty()) canvas.Rgb.resize(canvas.Cells.size());
    canvas.Rows += count;
    return count;
}

std::span<CellRgb> canvas_rgb_plane(ArtCanvas& canvas)
{
    // With no cells yet the plane stays empty and added rows won't start it, so it must be asked
    // for again once there are rows.
    if (canvas.Rgb.size() != canvas.Cells.size()) {
        // The room the cells have, so that the plane grows beside them without moving.
        canvas.Rgb.reserve(canvas.Cells.capacity());
        canvas.Rgb.resize(canvas.Cells.size());
    }
    return canvas.Rgb;
}

bool blank_canvas_cell(const ArtCanvas& canvas, std::size_t index)
{
    const TextCell cell = canvas.Cells[index];
    const bool blank_glyph = cell.character == 32 || cell.character == 0 || cell.character == 255;
    if (!blank_glyph) return false;
    if (!canvas.Rgb.empty() && (canvas.Rgb[index].background & RgbGiven) != 0)
        return (canvas.Rgb[index].background & 0xFFFFFF) == 0;
    // With iCE colours bit 7 is part of the background, so 0x80 shows; otherwise it is blink,
    // which a blank glyph doesn't show.
    return (cell.attribute & (canvas.IceColours ? 0xF0 : 0x70)) == 0;
}

void finish_canvas(ArtCanvas& canvas, int keep_rows)
{
    keep_rows = std::clamp(keep_rows, 0, canvas.Rows);
    int rows = canvas.Rows;
    if (canvas.Cut) {
        // The rows kept when reading stopped; the page below them was still being drawn.
        rows = keep_rows;
    } else {
        // With 50 rows, 30 declared and keep_rows 25, blank rows go from the bottom until 30 are
        // left.
        const int declared = std::min(canvas.DeclaredRows, canvas.Rows);
        while (rows > std::max(keep_rows, declared) && row_blank(canvas, rows - 1)) --rows;
    }
    canvas.Rows = rows;
    canvas.Cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(canvas.Columns));
    if (!canvas.Rgb.empty()) canvas.Rgb.resize(canvas.Cells.size());
    // The mark comes after the resize, which would otherwise drop it.
    if (canvas.Cut) mark_cut(canvas);
    if (canvas.Rows == 0) add_canvas_rows(canvas, 1, TextCell{32, 7});
}
