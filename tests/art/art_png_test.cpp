// The art view's pictures with what the SAUCE record and the command line ask of them:
// the face the record names (its glyphs' height, its cells' width), the letter spacing
// it asks for and --narrow and --wide over it, rows stretched to a CRT's frame, and
// 24-bit colours and a palette of the file's own drawn exactly. Each picture is read
// back to cells with the glyph shapes of a chart we draw in the same face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_load.h"
#include "art_png.h"
#include "our_pictures.h"
#include "seen_cells.h"
#include "temp_directory.h"

namespace {

const std::string Csi = "\x1b[";

// An ANSi record with the given flags and font name.
std::string with_sauce(const std::string& text, int flags, const std::string& font)
{
    std::string record = "\x1aSAUCE00" + std::string(35 + 20 + 20, ' ') + "19950814";
    for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>((text.size() >> shift) & 0xFF);
    record += std::string{'\x01', '\x01', 80, 0, 0, 0, 0, 0, 0, 0, 0};
    record += static_cast<char>(flags);
    std::string name = font;
    name.resize(22, '\0');
    return text + record + name;
}

std::string art()
{
    std::string text;
    for (int row = 0; row < 6; ++row) {
        text += Csi + "0;" + std::to_string(30 + row) + ";4" + std::to_string(7 - row) + "m";
        for (int column = 0; column < 40; ++column) text += static_cast<char>(0xB0 + (row * 40 + column) % 80);
        text += Csi + "1;5mbright\xDB\xC4\xC4" + Csi + "38;2;18;52;86mrgb" + Csi + "48;2;200;100;0m\xDF" + "\r\n";
    }
    return text;
}

} // namespace

TEST(ArtPng, FacesAndLetterSpacingAsTheRecordAndTheCommandLineAsk)
{
    struct Case {
        std::string_view name;
        std::string font;
        int flags;
        int asked_width;
        int cell_width;
        int cell_height;
    };
    const std::vector<Case> cases = {
        {"no font named: the VGA's", "", 0, 0, 9, 16},
        {"IBM VGA", "IBM VGA", 0, 0, 9, 16},
        {"with its code page", "IBM VGA 437", 0, 0, 9, 16},
        {"IBM VGA50", "IBM VGA50", 0, 0, 9, 8},
        {"IBM EGA", "IBM EGA", 0, 0, 8, 14},
        {"IBM EGA43", "IBM EGA43", 0, 0, 8, 8},
        {"8-pixel letter spacing", "IBM VGA", 0x02, 0, 8, 16},
        {"9-pixel letter spacing", "IBM EGA", 0x04, 0, 9, 14},
        {"--wide over the face's 8", "IBM EGA43", 0, 9, 9, 8},
        {"--narrow over the record's 9", "IBM VGA", 0x04, 8, 8, 16},
        {"a face we have no copy of: the VGA's", "Amiga Topaz 1", 0, 0, 9, 16},
    };
    const TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPiece piece;
        read_art_bytes(with_sauce(art(), c.flags, c.font), piece);
        const ArtPictureLook asked{c.asked_width, false};
        RgbPicture picture;
        ASSERT_TRUE(picture_of(piece.Canvas, asked, "art.png", picture));
        EXPECT_EQ(picture.width, piece.Canvas.Columns * c.cell_width);
        EXPECT_EQ(picture.height, piece.Canvas.Rows * c.cell_height);
        const GlyphShapes shapes = our_glyphs(piece.Canvas, asked);
        ASSERT_EQ(shapes.cell_width, c.cell_width);
        ASSERT_EQ(shapes.height, c.cell_height);
        EXPECT_EQ(seen_differences(seen_in_picture(picture, shapes), seen_in_canvas(piece.Canvas, shapes)), "");
    }
}

TEST(ArtPng, RowsStretchedToACrtsFrame)
{
    struct Case {
        std::string_view name;
        std::string font;
        int flags;
        bool asked;
        double stretch; // 0.75 x the 80 columns' pixels over the mode's scan lines
    };
    const std::vector<Case> cases = {
        {"--aspect on the VGA's 720 x 400", "IBM VGA", 0, true, 540.0 / 400},
        {"the record asks for it", "IBM VGA", 0x08, false, 540.0 / 400},
        {"8-pixel cells, 640 x 400", "IBM VGA", 0x02 | 0x08, false, 480.0 / 400},
        {"the EGA's 640 x 350", "IBM EGA", 0, true, 480.0 / 350},
        {"square pixels asked for", "IBM VGA", 0x10, false, 1.0},
    };
    const TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPiece piece;
        read_art_bytes(with_sauce(std::string(2000, 'x'), c.flags, c.font), piece); // 25 rows
        RgbPicture square, stretched;
        ArtCanvas unstretched = piece.Canvas;
        unstretched.Aspect = SauceAspect::none;
        ASSERT_TRUE(picture_of(unstretched, {0, false}, "square.png", square));
        ASSERT_TRUE(picture_of(piece.Canvas, {0, c.asked}, "stretched.png", stretched));
        ASSERT_EQ(stretched.width, square.width);
        ASSERT_EQ(stretched.height, static_cast<int>(square.height * c.stretch + 0.5));
        for (int y = 0; y < stretched.height; ++y) {
            const int shown = static_cast<int>(y / c.stretch);
            for (int x = 0; x < stretched.width; x += 7)
                ASSERT_EQ(picture_pixel(stretched, x, y), picture_pixel(square, x, shown)) << "row " << y;
        }
    }
}

TEST(ArtPng, TheFilesOwnPaletteAndTwentyFourBitColoursAreDrawnExactly)
{
    const TempDirectory directory;
    ArtPiece piece;
    read_art_bytes(Csi + "44mblue" + Csi + "38;2;1;2;3;48;2;250;251;252mrgb" + Csi + "0;45m\xDC\r\n", piece);
    piece.Canvas.Palette[1] = 0x123456; // a palette of the file's own, as XBin brings
    ASSERT_FALSE(piece.Canvas.Rgb.empty());
    RgbPicture picture;
    ASSERT_TRUE(picture_of(piece.Canvas, {8, false}, "art.png", picture));
    EXPECT_EQ(picture_pixel(picture, 0, 0), (std::array<int, 3>{0x12, 0x34, 0x56})) << "blue from the palette";
    const GlyphShapes shapes = our_glyphs(piece.Canvas, {8, false});
    const SeenCanvas seen = seen_in_picture(picture, shapes);
    EXPECT_EQ(seen.at(0, 5), seen_cell(shapes, 'g', 0x010203, 0xFAFBFC));
    EXPECT_EQ(seen.at(0, 7), seen_cell(shapes, 0xDC, 0xAAAAAA, 0xAA00AA));
    EXPECT_EQ(seen_differences(seen, seen_in_canvas(piece.Canvas, shapes)), "");
}
