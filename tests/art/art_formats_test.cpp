// The art formats beside ansilove and round trip: files our writers make are loaded and
// compared cell for cell, colours and glyph shapes included, with ansilove's pictures of
// the same files; every format's writer and loader give back the picture; the format is
// chosen by record, name and content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ansilove_cells.h"
#include "art_load.h"
#include "art_writers.h"
#include "temp_directory.h"
#include "vga_font.h"

namespace {

// A font unlike the VGA's and ansilove's: each glyph's lines are its number's bits
// turned, so that a cell drawn in another font or with another glyph shows.
std::vector<std::uint8_t> numbered_font(int height, int glyphs)
{
    std::vector<std::uint8_t> font;
    for (int glyph = 0; glyph < glyphs; ++glyph)
        for (int line = 0; line < height; ++line)
            font.push_back(static_cast<std::uint8_t>(line % 3 == 0 ? glyph : ~glyph * (line + 1)));
    return font;
}

std::vector<std::uint8_t> teal_palette()
{
    std::vector<std::uint8_t> palette;
    for (int colour = 0; colour < 16; ++colour)
        for (int k = 0; k < 3; ++k) palette.push_back(static_cast<std::uint8_t>((colour * 4 + k * 21) % 64));
    return palette;
}

ArtPicture with_rgb(ArtPicture picture)
{
    for (int k = 0; k < picture.columns * picture.rows; ++k) {
        picture.foreground.push_back(static_cast<std::uint32_t>(0x804000 + k * 0x010203) & 0xFFFFFF);
        picture.background.push_back(static_cast<std::uint32_t>(k / 7 * 0x030105) & 0xFFFFFF);
    }
    return picture;
}

// The picture without blinking cells: ansilove draws the blink bit as a bright
// background in every binary format, where a file that does not ask for iCE colours
// blinks (drawn here in its visible phase).
ArtPicture without_blink(ArtPicture picture)
{
    for (TextCell& cell : picture.cells) cell.attribute &= 0x7F;
    return picture;
}

std::string with_record(std::string bytes, std::uint8_t data_type, std::uint8_t file_type, std::uint8_t flags = 0)
{
    SauceFields fields;
    fields.title = "fixture";
    fields.data_type = data_type;
    fields.file_type = file_type;
    fields.flags = flags;
    append_sauce(bytes, fields);
    return bytes;
}

ArtPiece load_file(const std::string& name)
{
    ArtPiece piece;
    std::string error;
    EXPECT_TRUE(read_art_file(name, piece, error)) << error;
    return piece;
}

} // namespace

TEST(ArtFormats, AgreeWithAnsiloveCellForCell)
{
    const ArtPicture plain = sample_picture(80, 30, 1);
    const ArtPicture steady = without_blink(plain);
    ArtPicture own = plain;
    own.palette = teal_palette();
    own.font = numbered_font(16, 256);
    ArtPicture short_font = without_blink(own);
    // One page (text that scrolls is the ANSI interpreter's matter), its last row short:
    // a full one would wrap to a row more, which ansilove does not count.
    ArtPicture codes = without_blink(sample_picture(80, 24, 3));
    codes.cells.back() = TextCell{' ', 0x07};
    short_font.font_height = 8;
    short_font.font = numbered_font(8, 256);
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        const char* options;
    };
    const Case cases[] = {
        {"BIN, 160 columns without a record", "WIDE.BIN", bin_bytes(without_blink(sample_picture(160, 20, 2))), ""},
        {"BIN, 80 columns and iCE colours by its record", "ICE.BIN", with_record(bin_bytes(plain), 5, 40, 1),
         "-c 80 -i"},
        {"XBin in runs with its palette, font and non-blink", "OWN.XB",
         xbin_bytes(own, {.compressed = true, .non_blink = true}), ""},
        {"XBin plain", "PLAIN.XB", xbin_bytes(steady, {}), ""},
        {"XBin with an 8-line font", "SHORT.XB", xbin_bytes(short_font, {.compressed = true}), ""},
        {"ADF", "OWN.ADF", adf_bytes(own), ""},
        {"iCE Draw", "OWN.IDF", idf_bytes(own), ""},
        {"TundraDraw", "RGB.TND", tnd_bytes(with_rgb(plain), 1000), ""},
        {"PCBoard", "CODES.PCB", pcb_bytes(codes), ""},
    };
    const TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory::write(c.file, c.bytes);
        RgbPicture picture;
        std::string error;
        ASSERT_TRUE(ansilove_picture(c.file, c.options, picture, error)) << error;
        const ArtPiece piece = load_file(c.file);
        int rows = 0;
        const std::vector<std::string> unlike = cells_unlike_ansilove(piece.Canvas, picture, rows);
        EXPECT_EQ(rows, piece.Canvas.Rows);
        for (const std::string& cell : unlike) ADD_FAILURE() << cell;
    }
}
