/*
 * Reduces pictures and canvases to what each cell looks like, so that two different encodings of
 * the same look compare equal. glyph_shapes_of must come first: it learns the shape of each code
 * and the way back from shape to code. seen_in_picture then works from pixels and seen_in_canvas
 * from codes and colours, and both put the glyphs they find through seen_cell, which picks one
 * form for each look. seen_differences compares the results as text.
 */
#include "seen_cells.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Packed as 0xRRGGBB, the form the canvas colours have, so the two compare as plain numbers.
std::uint32_t pixel(const RgbPicture& picture, int x, int y)
{
    const auto [red, green, blue] = picture_pixel(picture, x, y);
    return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

std::vector<bool> inverse(const std::vector<bool>& shape)
{
    std::vector<bool> flipped(shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) flipped[i] = !shape[i];
    return flipped;
}

std::string colour_name(std::uint32_t rgb)
{
    // Six hex digits and the terminating zero fit.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb));
    return text;
}

std::string described(const SeenCell& cell)
{
    return "glyph " + std::to_string(cell.glyph) + " " + colour_name(cell.ink) + " on " + colour_name(cell.paper);
}

} // namespace

// The chart holds 16 by 16 glyphs in code order on black, since any pixel that is not black counts
// as ink. A refused chart leaves shapes untouched; the width is also tested for 0 because 0
// divides evenly.
bool glyph_shapes_of(const RgbPicture& chart, GlyphShapes& shapes, std::string& error)
{
    if (chart.width % 16 != 0 || chart.height % 16 != 0 || chart.width == 0) {
        error = "a glyph chart of " + std::to_string(chart.width) + " x " + std::to_string(chart.height);
        return false;
    }
    shapes = GlyphShapes{};
    // A chart 128 wide gives cells of 8 pixels, one 144 wide cells of 9. The ninth column only
    // spaces the cells: shapes hold the first 8.
    shapes.cell_width = chart.width / 16;
    shapes.height = chart.height / 16;
    for (int code = 0; code < 256; ++code) {
        std::vector<bool> shape(static_cast<std::size_t>(8 * shapes.height));
        for (int y = 0; y < shapes.height; ++y)
            for (int x = 0; x < 8; ++x)
                shape[static_cast<std::size_t>(y * 8 + x)] =
                    pixel(chart, code % 16 * shapes.cell_width + x, code / 16 * shapes.height + y) != 0;
        // emplace keeps an entry already there, so glyphs that look alike share the lowest code.
        // It must run before the shape is moved away.
        shapes.by_shape.emplace(shape, code);
        shapes.shapes.push_back(std::move(shape));
    }
    return true;
}

// Two cells that look the same must come out equal here, whatever code and colours made them.
SeenCell seen_cell(const GlyphShapes& shapes, int code, std::uint32_t ink, std::uint32_t paper)
{
    const std::vector<bool>& shape = shapes.shapes[static_cast<std::size_t>(code)];
    const bool any = std::find(shape.begin(), shape.end(), true) != shape.end();
    const bool all = std::find(shape.begin(), shape.end(), false) == shape.end();
    // Where only one colour shows, the cell becomes a space with that colour as both ink and
    // paper. A solid block in blue on black thus equals a space on blue.
    if (!any || ink == paper) return {32, paper, paper};
    if (all) return {32, ink, ink};
    // The lookup cannot fail, as glyph_shapes_of entered each shape, and it swaps a code for its
    // lowest lookalike. If 220 is the exact inverse of 223, then 223 in blue on grey becomes 220
    // in grey on blue.
    SeenCell seen{shapes.by_shape.at(shape), ink, paper};
    // The same look drawn with the glyph's inverse and the colours swapped: the lower code.
    if (const auto flipped = shapes.by_shape.find(inverse(shape)); flipped != shapes.by_shape.end() && flipped->second < seen.glyph)
        seen = {flipped->second, paper, ink};
    return seen;
}

// Pixels beyond the last whole cell are dropped, so the caller checks the size first.
SeenCanvas seen_in_picture(const RgbPicture& picture, const GlyphShapes& shapes)
{
    SeenCanvas seen;
    seen.columns = picture.width / shapes.cell_width;
    seen.rows = picture.height / shapes.height;
    for (int row = 0; row < seen.rows; ++row)
        for (int column = 0; column < seen.columns; ++column) {
            const int x0 = column * shapes.cell_width;
            const int y0 = row * shapes.height;
            // The set is ordered: its first element is the lowest colour and its last the highest,
            // which the lines below rely on.
            std::set<std::uint32_t> colours;
            for (int y = 0; y < shapes.height; ++y)
                for (int x = 0; x < 8; ++x) colours.insert(pixel(picture, x0 + x, y0 + y));
            // Glyph -1 stays when the cell has more than two colours or matches no shape;
            // seen_cell gives no such code, so it differs from any canvas cell.
            SeenCell cell{-1, *colours.begin(), *colours.rbegin()};
            if (colours.size() == 1) cell = {32, *colours.begin(), *colours.begin()};
            // Which of the two colours is ink is unknown, so each is tried. If both match, the
            // order does not matter: seen_cell turns either into the same result.
            for (std::uint32_t ink : colours) {
                if (colours.size() != 2) break;
                std::vector<bool> shape(static_cast<std::size_t>(8 * shapes.height));
                for (int y = 0; y < shapes.height; ++y)
                    for (int x = 0; x < 8; ++x) shape[static_cast<std::size_t>(y * 8 + x)] = pixel(picture, x0 + x, y0 + y) == ink;
                if (const auto found = shapes.by_shape.find(shape); found != shapes.by_shape.end()) {
                    const std::uint32_t paper = ink == *colours.begin() ? *colours.rbegin() : *colours.begin();
                    cell = seen_cell(shapes, found->second, ink, paper);
                    break;
                }
            }
            seen.cells.push_back(cell);
        }
    return seen;
}

// An RGB colour given for the cell wins over the palette, separately for foreground and
// background. Attribute 0x9E takes background 9 with iCE colours, but 1 without, as the top bit is
// then masked off.
std::pair<std::uint32_t, std::uint32_t> canvas_cell_colours(const ArtCanvas& canvas, int row, int column)
{
    const TextCell cell = canvas_cell(canvas, row, column);
    const CellRgb rgb = canvas_rgb(canvas, row, column);
    const auto background = static_cast<std::size_t>((cell.attribute >> 4) & (canvas.IceColours ? 15 : 7));
    return {(rgb.foreground & RgbGiven) != 0 ? rgb.foreground & 0xFFFFFF : canvas.Palette[cell.attribute & 15u],
            (rgb.background & RgbGiven) != 0 ? rgb.background & 0xFFFFFF : canvas.Palette[background]};
}

// Cells are stored row by row, as in seen_in_picture, so the same index means the same place in
// both.
SeenCanvas seen_in_canvas(const ArtCanvas& canvas, const GlyphShapes& shapes)
{
    SeenCanvas seen;
    seen.columns = canvas.Columns;
    seen.rows = canvas.Rows;
    for (int row = 0; row < canvas.Rows; ++row)
        for (int column = 0; column < canvas.Columns; ++column) {
            const auto [ink, paper] = canvas_cell_colours(canvas, row, column);
            seen.cells.push_back(seen_cell(shapes, canvas_cell(canvas, row, column).character, ink, paper));
        }
    return seen;
}

// Drops blank rows from the end only; those between drawn rows stay. Testing for a black space is
// enough, since seen_cell gives that form to whatever shows nothing but black. An all-blank canvas
// ends with 0 rows.
SeenCanvas without_blank_rows(SeenCanvas cells)
{
    const auto blank_row = [&](int row) {
        for (int column = 0; column < cells.columns; ++column)
            if (!(cells.at(row, column) == SeenCell{32, 0, 0})) return false;
        return true;
    };
    while (cells.rows > 0 && blank_row(cells.rows - 1)) --cells.rows;
    // The cells are stored row by row, so cutting the tail removes exactly the dropped rows.
    cells.cells.resize(static_cast<std::size_t>(cells.rows) * static_cast<std::size_t>(cells.columns));
    return cells;
}

// Empty when both agree. shown limits the cell lines only; a difference in size is reported
// besides.
std::string seen_differences(const SeenCanvas& ours, const SeenCanvas& theirs, int shown)
{
    std::string differences;
    if (ours.columns != theirs.columns || ours.rows != theirs.rows)
        differences += "ours " + std::to_string(ours.columns) + " x " + std::to_string(ours.rows) + ", theirs " +
                       std::to_string(theirs.columns) + " x " + std::to_string(theirs.rows) + "\n";
    // Only the area both have is compared, which keeps the indices inside each canvas.
    const int rows = std::min(ours.rows, theirs.rows);
    const int columns = std::min(ours.columns, theirs.columns);
    for (int row = 0; row < rows && shown > 0; ++row)
        for (int column = 0; column < columns && shown > 0; ++column) {
            if (ours.at(row, column) == theirs.at(row, column)) continue;
            differences += "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + ": ours " +
                           described(ours.at(row, column)) + ", theirs " + described(theirs.at(row, column)) + "\n";
            --shown;
        }
    return differences;
}
