// Our own pictures of a canvas read back as cells, beside a reference's: the canvas's
// PNG decoded, and the shapes of the 256 glyphs as our drawing draws them in the
// canvas's face or font (from a chart of them), for seen_in_picture and seen_in_canvas.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "art_png.h"
#include "seen_cells.h"

inline bool picture_of(const ArtCanvas& canvas, const ArtPictureLook& asked, const std::string& path,
                       RgbPicture& picture)
{
    std::string error;
    return write_art_png(canvas, path, asked, error) && decode_png(path, picture, error);
}

// The shapes of the 256 glyphs drawn as the canvas is drawn, from a chart of them.
inline GlyphShapes our_glyphs(const ArtCanvas& like, const ArtPictureLook& asked)
{
    ArtCanvas chart = like;
    chart.Columns = 16;
    chart.Rows = 16;
    chart.Cells.clear();
    chart.Rgb.clear();
    chart.Palette = vga_art_palette();
    for (int code = 0; code < 256; ++code) chart.Cells.push_back(TextCell{static_cast<std::uint8_t>(code), 0x07});
    GlyphShapes shapes;
    RgbPicture picture;
    std::string error;
    ArtPictureLook square = asked;
    square.crt_aspect = false;
    chart.Aspect = SauceAspect::none;
    EXPECT_TRUE(picture_of(chart, square, "chart.png", picture));
    EXPECT_TRUE(glyph_shapes_of(picture, shapes, error)) << error;
    return shapes;
}
