// ansilove, the renderer of the art archives, as a reference that nobody here wrote:
// a file in, its picture decoded to cells out (seen_cells.h), with ansilove's own
// options. The glyph shapes are learned from ansilove itself, from a binary file of the
// 256 glyphs drawn with the same font and letter spacing, so its font is read exactly.
//
//   SeenCanvas theirs;
//   ASSERT_TRUE(render_with_ansilove("FIXTURE.ANS", {.ice = true}, theirs, error)) << error;
//   EXPECT_EQ(seen_differences(seen_in_canvas(canvas, ansilove_glyphs({})), theirs), "");
#pragma once

#include <string>

#include "seen_cells.h"

struct AnsiloveOptions {
    int columns = 0;      // -c: columns of ANSI, BIN and TND files (0: ansilove's own)
    bool ice = false;     // -i: iCE colours
    std::string font;     // -f: "80x25", "80x50", ...; "" for the default
    std::string mode;     // -m: "ced", "transparent", "workbench"
    int bits = 8;         // -b: 8, or 9 for the ninth column of the line glyphs
    bool use_sauce = false; // -S: the SAUCE record's hints (the width)
    std::string type;     // -t: "ans", "bin", "xb", "adf", "idf", "tnd", "pcb"; "" from the name
};

// Runs ansilove on the file and reads its picture; false with a reason when ansilove is
// missing, fails, or draws something that is not a grid of cells.
bool render_with_ansilove(const std::string& file, const AnsiloveOptions& options, SeenCanvas& cells,
                          std::string& error);
// The same, the picture read with the glyph shapes given: those of a file's own font,
// which ansilove draws it in.
bool render_with_ansilove(const std::string& file, const AnsiloveOptions& options, const GlyphShapes& shapes,
                          SeenCanvas& cells, std::string& error);
// ansilove's picture of the file, as it is.
bool ansilove_picture(const std::string& file, const AnsiloveOptions& options, RgbPicture& picture,
                      std::string& error);
// The glyph shapes ansilove draws with these options' font and letter spacing (learned
// once for each, then kept).
const GlyphShapes& ansilove_glyphs(const AnsiloveOptions& options);
