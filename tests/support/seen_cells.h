// Cells as they are seen, for comparing a canvas with a picture that a reference drew:
// each cell's glyph shape and its two colours, reduced to one form so that cells that
// look the same compare equal (a blank on blue is a full block in blue; a lower half
// block in red on blue is an upper half block in blue on red). Glyph shapes come from a
// glyph chart drawn by the same renderer as the picture (GlyphShapes), so pictures with
// fonts of any height, from ansilove or from our own drawing, are read the same way.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art_canvas.h"
#include "png_golden.h"

struct SeenCell {
    int glyph = 32;              // the lowest code of the glyph's shape; 32 for a cell of one colour
    std::uint32_t ink = 0;       // 0xRRGGBB; for a cell of one colour, that colour
    std::uint32_t paper = 0;
    bool operator==(const SeenCell&) const = default;
};

struct SeenCanvas {
    int columns = 0;
    int rows = 0;
    std::vector<SeenCell> cells;
    const SeenCell& at(int row, int column) const
    {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
    }
};

// The shapes of a font's 256 glyphs as a renderer draws them: cell_width x height
// pixels, of which the first 8 columns are the glyph's.
struct GlyphShapes {
    int cell_width = 8;
    int height = 16;
    std::vector<std::vector<bool>> shapes;     // [code][y * 8 + x]
    std::map<std::vector<bool>, int> by_shape; // shape to its lowest code
};

// The shapes from a picture of the 256 glyphs, 16 to a row, in light grey on black.
bool glyph_shapes_of(const RgbPicture& chart, GlyphShapes& shapes, std::string& error);

// A cell of `code` in these colours, in the one form.
SeenCell seen_cell(const GlyphShapes& shapes, int code, std::uint32_t ink, std::uint32_t paper);
// The colours a picture shows a canvas cell in: its 24-bit colours where it has them,
// else its attribute's in the canvas's palette (the background's bit 3 with iCE colours).
std::pair<std::uint32_t, std::uint32_t> canvas_cell_colours(const ArtCanvas& canvas, int row, int column);

// A picture's cells; a cell whose pixels are no glyph of the font has glyph -1.
SeenCanvas seen_in_picture(const RgbPicture& picture, const GlyphShapes& shapes);
// A canvas's cells in its palette, iCE colours and 24-bit colours, as a picture shows
// them (blinking cells in their visible phase).
SeenCanvas seen_in_canvas(const ArtCanvas& canvas, const GlyphShapes& shapes);

// The cells without the rows at the bottom that are blank on black.
SeenCanvas without_blank_rows(SeenCanvas cells);

// The differences between two sets of cells, the first few of them, "" when there are
// none: a row count, or each differing cell with both sides' glyph and colours.
std::string seen_differences(const SeenCanvas& ours, const SeenCanvas& theirs, int shown = 6);
