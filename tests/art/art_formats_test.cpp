// The art formats beside ansilove and round trip: files our writers make are loaded and
// compared cell for cell, colours and glyph shapes included, with ansilove's pictures of
// the same files; every format's writer and loader give back the picture; the format is
// chosen by record, name and content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ansilove_reference.h"
#include "art_load.h"
#include "art_writers.h"
#include "bbs_art_loader.h"
#include "our_pictures.h"
#include "temp_directory.h"
#include "vga_font.h"

namespace {

// The two settings repeat to ansilove what the record in ICE.BIN tells our loader: file type 40 is
// half the width, so 80 columns, and flag 1 asks for iCE colours. If the case's record changes,
// these must change with it.
AnsiloveOptions ice_options()
{
    AnsiloveOptions options;
    options.columns = 80;
    options.ice = true;
    return options;
}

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

// Sixteen colours of three components, 48 bytes in all. The remainder by 64 keeps a component in
// the 6 bits of a VGA palette, 0 to 63: colour 1 is 4, 25, 46, and colour 15 is 60, 17, 38, its
// last two having passed 63 and come round.
std::vector<std::uint8_t> teal_palette()
{
    std::vector<std::uint8_t> palette;
    for (int colour = 0; colour < 16; ++colour)
        for (int k = 0; k < 3; ++k) palette.push_back(static_cast<std::uint8_t>((colour * 4 + k * 21) % 64));
    return palette;
}

// Gives a copy of the picture a 24-bit foreground and background per cell, in row order, leaving
// the caller's picture as it was. Both lists are appended to, so the picture passed in must not
// have them yet.
ArtPicture with_rgb(ArtPicture picture)
{
    for (int k = 0; k < picture.columns * picture.rows; ++k) {
        // The foreground changes at every cell while the background holds for seven, so a writer
        // meets cells where one colour changes and cells where both do. Cells 0 to 6 stand on
        // 0x000000, cell 7 on 0x030105; the mask keeps sums within 24 bits.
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
    // Bit 7 goes, and the foreground in bits 0 to 3 and the background in bits 4 to 6 stay: 0x9F
    // becomes 0x1F.
    for (TextCell& cell : picture.cells) cell.attribute &= 0x7F;
    return picture;
}

// Puts a SAUCE record behind a writer's bytes. For data type 5, binary text, the file type is half
// the column count, so 150 stands for 300 columns; for data type 1, character files, it names the
// format.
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

// Loads a file the caller has just written under the same name, while its TempDirectory is still
// alive. EXPECT is used because gtest's ASSERT cannot return from a function with a result; after
// a failed read the caller still gets the piece and goes on to compare it.
ArtPiece load_file(const std::string& name)
{
    ArtPiece piece;
    std::string error;
    EXPECT_TRUE(read_art_file(name, piece, error)) << error;
    return piece;
}

} // namespace

// Two comparisons are made for a case. The cells are compared first, with ansilove's picture read
// back through known glyph shapes; then, where the file carries its own font, the two pictures are
// compared pixel for pixel.
TEST(ArtFormats, AgreeWithAnsiloveCellForCell)
{
    const ArtPicture plain = sample_picture(80, 30, 1);
    const ArtPicture steady = without_blink(plain);
    // Keeps the blink bits of the plain picture. It is written as a non-blink XBin, as ADF and as
    // iCE Draw, and those cases agree only when our loader takes the bit as a bright background,
    // as ansilove does.
    ArtPicture own = plain;
    own.palette = teal_palette();
    own.font = numbered_font(16, 256);
    // This one is written as an XBin without the non-blink flag, so its blink bits have to go
    // first. The font height must change together with the font, whose size is height times
    // glyphs: 8 x 256 is 2048 bytes.
    ArtPicture short_font = without_blink(own);
    short_font.font_height = 8;
    short_font.font = numbered_font(8, 256);
    // Its last row ends short: a full one would wrap to a row more, which ansilove does
    // not count.
    ArtPicture codes = steady;
    codes.cells.back() = TextCell{' ', 0x07};
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        AnsiloveOptions options;
    };
    const Case cases[] = {
        {"BIN, 160 columns without a record", "WIDE.BIN", bin_bytes(without_blink(sample_picture(160, 20, 2))), {}},
        {"BIN, 80 columns and iCE colours by its record", "ICE.BIN", with_record(bin_bytes(plain), 5, 40, 1),
         ice_options()},
        {"XBin in runs with its palette, font and non-blink",
         "OWN.XB",
         xbin_bytes(own, {.compressed = true, .non_blink = true}),
         {}},
        {"XBin plain", "PLAIN.XB", xbin_bytes(steady, {}), {}},
        {"XBin with an 8-line font", "SHORT.XB", xbin_bytes(short_font, {.compressed = true}), {}},
        {"ADF", "OWN.ADF", adf_bytes(own), {}},
        {"iCE Draw", "OWN.IDF", idf_bytes(own), {}},
        {"TundraDraw", "RGB.TND", tnd_bytes(with_rgb(plain), 1000), {}},
        {"PCBoard", "CODES.PCB", pcb_bytes(codes), {}},
    };
    // Lives for the whole loop, since both our loader and ansilove open the files by name after
    // they are written.
    const TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory::write(c.file, c.bytes);
        const ArtPiece piece = load_file(c.file);
        // A file's own font is what ansilove draws it in, and what our pictures draw.
        const bool own_font = piece.Canvas.Font.Height > 0;
        // The same shapes serve both sides: they turn ansilove's pixels back into cells, and they
        // tell which glyphs of our canvas look alike. Shapes of another font would make the
        // reading back fail, not the loader.
        const GlyphShapes shapes = own_font ? our_glyphs(piece.Canvas, {}) : ansilove_glyphs(c.options);
        SeenCanvas theirs;
        std::string error;
        ASSERT_TRUE(render_with_ansilove(c.file, c.options, shapes, theirs, error)) << error;
        EXPECT_EQ(seen_differences(seen_in_canvas(piece.Canvas, shapes), theirs), "");
        // Without a font in the file, nothing in it settles the glyphs' pixels, so the comparison
        // of cells is the last one for the case.
        if (!own_font) continue;
        // Then our picture is ansilove's, pixel for pixel: the font and the palette exact.
        RgbPicture ours, reference;
        ASSERT_TRUE(picture_of(piece.Canvas, {}, "ours.png", ours));
        ASSERT_TRUE(ansilove_picture(c.file, c.options, reference, error)) << error;
        // The sizes are compared beside the pixels because equal runs of pixels could still be
        // laid out in rows of different lengths.
        EXPECT_EQ(ours.width, reference.width);
        EXPECT_EQ(ours.height, reference.height);
        EXPECT_TRUE(ours.pixels == reference.pixels);
    }
}

// Writes a known picture in a format, loads it back and compares the canvas with the picture
// itself, with no outside reference. A mistake made alike in writer and loader would pass here,
// which is what the comparison with ansilove is for.
TEST(ArtFormats, EveryWriterAndLoaderGiveBackThePicture)
{
    ArtPicture picture = sample_picture(80, 40, 4);
    picture.palette = teal_palette();
    picture.font = numbered_font(16, 256);
    // Glyphs that are commands or line ends in the text formats, carried as glyphs.
    picture.cells[5] = TextCell{0x16, 0x1E};
    picture.cells[6] = TextCell{0x19, 0x1E};
    // Glyph 1 with attribute 0 has the same two bytes, 01 00, that open a run in iCE Draw, so the
    // writer cannot store this cell as a plain pair. In TundraDraw 01 is the command that sets a
    // position.
    picture.cells[7] = TextCell{0x01, 0x00};
    ArtPicture wide = sample_picture(300, 12, 5);
    // A height of 32 lines is the largest the loader takes, 33 being refused in the test of
    // damaged files below. With 512 glyphs the font is 16384 bytes.
    ArtPicture big_font = picture;
    big_font.font_height = 32;
    big_font.font = numbered_font(32, 512);
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        // Refers to one of the pictures above and does not copy it, so a picture has to be
        // complete before the cases are listed and must outlive them.
        const ArtPicture& picture;
        bool own_palette_and_font;
        bool rgb;
    };
    const ArtPicture rgb = with_rgb(without_blink(picture));
    // PCBoard and Avatar leave a row's trailing blanks unwritten: they come back as the
    // page's blanks, light grey on black.
    ArtPicture codes = sample_picture(80, 40, 6);
    // Rewrites blanks on black anywhere in the picture, not just at a row's end. The mask 0x70
    // looks at the background without the blink bit: a space of 0x8E becomes 0x07, while a space
    // of 0x1E, on blue, is kept.
    for (TextCell& cell : codes.cells)
        if (cell.character == ' ' && (cell.attribute & 0x70) == 0) cell = TextCell{' ', 0x07};
    const Case cases[] = {
        {"BIN of 300 columns by its record", "W.BIN", with_record(bin_bytes(wide), 5, 150), wide, false, false},
        {"XBin in runs, 300 columns", "W.XB", xbin_bytes(wide, {.compressed = true}), wide, false, false},
        {"XBin with 512 glyphs of 32 lines", "F.XB", xbin_bytes(big_font, {.non_blink = true}), big_font, true, false},
        {"ADF", "P.ADF", adf_bytes(picture), picture, true, false},
        {"iCE Draw, the 01 00 pair and runs", "P.IDF", idf_bytes(picture), picture, true, false},
        {"iCE Draw with a record, its font before the Ctrl-Z", "R.IDF", with_record(idf_bytes(picture), 5, 40), picture,
         true, false},
        {"ADF with a record", "R.ADF", with_record(adf_bytes(picture), 5, 40), picture, true, false},
        {"TundraDraw with positions over blanks", "P.TND", tnd_bytes(rgb, 2), rgb, false, true},
        {"TundraDraw with a record", "R.TND", with_record(tnd_bytes(rgb, 2), 1, 8), rgb, false, true},
        {"PCBoard, blinking cells and 40 rows", "P.PCB", pcb_bytes(codes), codes, false, false},
        {"Avatar, blinking cells, repeats and 40 rows", "P.AVT", avt_bytes(codes), codes, false, false},
    };
    const TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory::write(c.file, c.bytes);
        const ArtPiece piece = load_file(c.file);
        const ArtCanvas& canvas = piece.Canvas;
        // An empty StoppedAt means the loader read the file to its end without giving up on any
        // part.
        EXPECT_EQ(canvas.StoppedAt, "");
        // These two end the test on a mismatch, because the loops below take their limits from the
        // canvas and use them to index the picture, which a larger canvas would overrun.
        ASSERT_EQ(canvas.Columns, c.picture.columns);
        ASSERT_EQ(canvas.Rows, c.picture.rows);
        for (int row = 0; row < canvas.Rows; ++row)
            for (int column = 0; column < canvas.Columns; ++column) {
                const TextCell want = picture_cell(c.picture, row, column);
                const TextCell got = canvas_cell(canvas, row, column);
                // For 24-bit pictures the attribute is left out and the colours are compared
                // instead. The expected values carry RgbGiven, so the black background of the
                // first seven cells is expected as RgbGiven alone, a colour the file set.
                if (c.rgb) {
                    EXPECT_EQ(got.character, want.character) << row << "," << column;
                    EXPECT_EQ(canvas_rgb(canvas, row, column),
                              (CellRgb{RgbGiven | picture_foreground(c.picture, row, column),
                                       RgbGiven | picture_background(c.picture, row, column)}))
                        << row << "," << column;
                } else {
                    // Ends the test at the first wrong cell: one cell lost or doubled shifts those
                    // behind it, and thousands of failures would hide where it began.
                    ASSERT_EQ(got, want) << row << "," << column;
                }
            }
        // Checked only for formats that store both. The wide BIN and XBin, TundraDraw, PCBoard and
        // Avatar cases carry neither.
        if (c.own_palette_and_font) {
            EXPECT_EQ(canvas.Font.Height, c.picture.font_height);
            EXPECT_EQ(canvas.Font.Lines, c.picture.font);
            for (int colour = 0; colour < 16; ++colour) {
                const auto component = [&](int k) {
                    const unsigned value = c.picture.palette[static_cast<std::size_t>(colour * 3 + k)];
                    // Widens 6 bits to 8 by repeating the top two bits at the bottom, so that 0
                    // stays 0 and 63 becomes 255. Colour 1 of the teal palette, 4, 25, 46, becomes
                    // 16, 101, 186, or 0x1065BA.
                    return value << 2 | value >> 4;
                };
                EXPECT_EQ(canvas.Palette[static_cast<std::size_t>(colour)],
                          component(0) << 16 | component(1) << 8 | component(2))
                    << colour;
            }
        }
    }
}

namespace {

// Loads from memory by the chunked route: open, load until no chunk is left, then finish, in that
// order. The name matters although no file is opened, since its extension chooses the format when
// the bytes have no header or record. The span only points into bytes, which must stay alive until
// the load is finished.
ArtPiece load_bytes(const std::string& bytes, const std::string& name)
{
    ArtPiece piece;
    ArtLoad load;
    open_art_bytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name, piece, load);
    while (load_art_chunk(load)) {}
    finish_art_load(load);
    return piece;
}

// Reads glyphs to the right from a cell and stops at the row's end without going on to the next
// row, so the text can be shorter than asked for and then fails the comparison. The row must exist
// in the canvas.
std::string text_from(const ArtCanvas& canvas, int row, int column, std::size_t length)
{
    std::string text;
    for (int c = column; c < canvas.Columns && text.size() < length; ++c)
        text += static_cast<char>(canvas_cell(canvas, row, c).character);
    return text;
}

} // namespace

// Small texts, each built around one code, checked by the glyphs they leave and the attribute of
// the first of them.
TEST(ArtFormats, AvatarAndPcboardCodesDrawWhatTheySay)
{
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        int row; // 0-based, of the text expected
        int column;
        std::string text;
        int attribute; // of its first cell
    };
    // Positions in the codes count from 1 and the expected ones from 0: ^V^H with 3 and 5 lands on
    // row 2, column 4. In G.AVT the cursor is at column 3 after ABC, goes back to 1, writes X over
    // B, skips C and writes Y: AXCY. In G.PCB 0x1F has a bright foreground, so red comes out as
    // bright red, 0x1C. Literals are split where a letter such as C would be read as another hex
    // digit.
    const Case cases[] = {
        {"form feed: the page cleared, attribute 3", "A.AVT",
         "xy\x0c"
         "AB",
         0, 0, "AB", 0x03},
        {"^V^A sets the attribute", "B.AVT", "\x16\x01\x1fHi", 0, 0, "Hi", 0x1F},
        {"^V^B adds blink", "C.AVT", "\x16\x01\x1f\x16\x02X", 0, 0, "X", 0x9F},
        {"^V^A takes blink off again", "D.AVT", "\x16\x01\x1f\x16\x02\x16\x01\x1eX", 0, 0, "X", 0x1E},
        {"^Y repeats a glyph, a control byte too", "E.AVT", "\x19-\x05\x19\x03\x02", 0, 0, "-----\x03\x03", 0x07},
        {"^V^H places the cursor (row, column)", "F.AVT",
         "AB\x16\x08\x03\x05"
         "C",
         2, 4, "C", 0x07},
        {"^V^E and ^V^F move left and right", "G.AVT", "ABC\x16\x05\x16\x05X\x16\x06Y", 0, 0, "AXCY", 0x07},
        {"^V^C and ^V^D move up and down", "H.AVT", "A\r\nB\x16\x03X\x16\x04\x16\x04Y", 0, 0, "AX", 0x07},
        {"^V^G clears to the row's end", "I.AVT", "ABCDEF\r\x16\x01\x20X\x16\x07", 0, 0, "X     ", 0x20},
        {"an unknown ^V command is text", "J.AVT", "\x16\x30Q", 0, 0,
         "\x16"
         "0Q",
         0x07},
        {"ANSI sequences pass through Avatar", "K.AVT", "\x1b[1;33mY", 0, 0, "Y", 0x0E},
        {"@X sets background and foreground", "A.PCB", "@X1FHi", 0, 0, "Hi", 0x1F},
        {"@X's background bit 3 blinks", "B.PCB", "@X8EZ", 0, 0, "Z", 0x8E},
        {"@x in lower case", "C.PCB", "@x4eY", 0, 0, "Y", 0x4E},
        {"@CLS@ clears the page and homes", "D.PCB", "AB\r\nCD@CLS@EF", 0, 0, "EF", 0x07},
        {"@POS:n@ goes to column n", "E.PCB", "abc@POS:10@X", 0, 0, "abc      X", 0x07},
        {"an @ that starts no code is text", "F.PCB", "me@host @X1 @POS:x@ @", 0, 0, "me@host @X1 @POS:x@ @", 0x07},
        {"ANSI sequences pass through PCBoard, bold kept", "G.PCB", "@X1F\x1b[31mR", 0, 0, "R", 0x1C},
        {"a code cut by the file's end is text", "H.PCB", "ok@X1", 0, 0, "ok@X1", 0x07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArtPiece piece = load_bytes(c.bytes, c.file);
        // Ends the test if the row is missing, since the two checks below read cells from it.
        ASSERT_GT(piece.Canvas.Rows, c.row);
        EXPECT_EQ(text_from(piece.Canvas, c.row, c.column, c.text.size()), c.text);
        EXPECT_EQ(canvas_cell(piece.Canvas, c.row, c.column).attribute, c.attribute);
    }
}

// Feeds a text to a translator in one piece and then byte by byte, which cuts every code at every
// place, and expects the same output.
TEST(ArtFormats, CodesCutByAChunksEndReadAsWhole)
{
    const std::string avatar = "\x16\x01\x1fHi\x19=\x07\x16\x08\x02\x03Q\x16\x02Z\x0c"
                               "end";
    // Mixes codes with text that merely starts like one, @me@host, and ends in @X1, a code that is
    // never completed and so is still pending when the bytes run out.
    const std::string pcboard = "@X1FHi@CLS@me@host@POS:12@X@x8eZ@X1";
    using Translate = void (*)(std::span<const std::uint8_t>, std::string&, std::string&);
    const std::pair<std::string, Translate> layers[] = {{avatar, translate_avatar}, {pcboard, translate_pcboard}};
    for (const auto& [bytes, translate] : layers) {
        std::string pending, whole;
        translate({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, pending, whole);
        // What is still pending at the end of the input is plain text, so it is added to the
        // output on both sides before they are compared.
        whole += pending;
        std::string split_pending, split;
        // The span covers one loop variable that is gone at the next turn, so the beginning of a
        // code has to be carried over as bytes in split_pending.
        for (const char c : bytes) translate({reinterpret_cast<const std::uint8_t*>(&c), 1}, split_pending, split);
        EXPECT_EQ(split + split_pending, whole) << bytes;
    }
}

// Damaged files must still load: the canvas says in StoppedAt where reading stopped, and keeps
// what was drawn up to there.
TEST(ArtFormats, HostileFilesAreDrawnAsFarAsTheyAreSound)
{
    // Low byte first: 80 gives 50 00 and 65535 gives FF FF.
    const auto le16 = [](int value) {
        return std::string{static_cast<char>(value & 255), static_cast<char>(value >> 8)};
    };
    // The 11 bytes of an XBin header. Of the flags used below, 1 announces a palette, 2 a font and
    // 4 rows in runs.
    const auto xbin = [&](int width, int height, int font_height, int flags) {
        return "XBIN\x1a" + le16(width) + le16(height) + static_cast<char>(font_height) + static_cast<char>(flags);
    };
    // The 12 bytes of an iCE Draw header: the signature, then left column, top row, right column
    // and bottom row. The columns are inclusive, so 0 and 2 make a width of 3.
    const auto idf = [&](int x1, int x2) {
        return std::string("\x04"
                           "1.4") +
               le16(x1) + le16(0) + le16(x2) + le16(0);
    };
    // Three cells of glyph and attribute, one full row at width 3. With D added, an XBin of 3 x 4
    // ends inside its second row, hence "row 2 of 4".
    const std::string pairs = "A\x1f"
                              "B\x2e"
                              "C\x3d";
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::string stopped; // a part of StoppedAt
        std::string first;   // the glyphs the first row starts with
    };
    // The XBin run byte FF is a glyph and attribute repeated 63 + 1 times, so Z fills 64 of 80
    // columns before the data ends. The 33-line font is refused but its 33 x 256 bytes are still
    // skipped, or ABC would not follow. In D.IDF the run of 65535 cells fills 21845 rows of 3, and
    // the 4144 bytes behind it are a font of 4096 and a palette of 48; the length 6 is given
    // because the text holds a zero byte.
    const Case cases[] = {
        {"an XBin header cut short", "A.XB", "XBIN\x1a\x50", "inside its XBin header", " "},
        {"an XBin of width 0", "B.XB", xbin(0, 25, 16, 0) + pairs, "0 x 25", " "},
        {"an XBin of 65535 columns", "C.XB", xbin(65535, 1, 16, 0) + pairs, "65535 columns", "ABC"},
        {"an XBin whose rows end early", "D.XB", xbin(3, 4, 16, 0) + pairs + "D\x07", "row 2 of 4", "ABC"},
        {"an XBin run past the end", "E.XB",
         xbin(80, 2, 16, 4) + "\xff"
                              "Z\x1f",
         "row 1 of 2", "ZZZZ"},
        {"an XBin font of 0 lines", "F.XB", xbin(3, 1, 0, 2) + pairs, "0 scan lines", "ABC"},
        {"an XBin font of 33 lines", "G.XB", xbin(3, 1, 33, 2) + std::string(33 * 256, '\x55') + pairs, "33 scan lines",
         "ABC"},
        {"an XBin palette out of range and cut font", "H.XB", xbin(3, 1, 16, 3) + std::string(48, '\xff') + "xx",
         "palette or font", " "},
        {"an ADF header cut short", "A.ADF", "\x01" + std::string(100, '\0'), "inside its ADF header", " "},
        {"an iCE Draw header cut short", "A.IDF",
         "\x04"
         "1.4\x00",
         "inside its iCE Draw header", " "},
        {"an iCE Draw of columns 9 to 2", "B.IDF", idf(9, 2) + pairs, "columns 9 to 2", " "},
        {"an iCE Draw without its font", "C.IDF", idf(0, 79) + pairs, "no font and palette", "ABC"},
        {"an iCE Draw run of 65535 at the end", "D.IDF",
         idf(0, 2) +
             std::string("\x01\x00\xff\xff"
                         "Q\x1f",
                         6) +
             std::string(4144, '\0'),
         "", "QQQ"},
        {"a TundraDraw command cut short", "A.TND",
         "\x18TUNDRA24"
         "AB\x02"
         "C\x00",
         "inside a TundraDraw command", "AB"},
        {"a TundraDraw placed far away", "B.TND",
         "\x18TUNDRA24"
         "AB\x01\xff\xff\xff\xff\xff\xff\xff\xff"
         "C",
         "placed past", "AB"},
    };
    const TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory::write(c.file, c.bytes);
        const ArtPiece piece = load_file(c.file);
        const ArtCanvas& canvas = piece.Canvas;
        EXPECT_NE(canvas.StoppedAt.find(c.stopped), std::string::npos) << canvas.StoppedAt;
        // An empty text is found in any string, so the search above proves nothing for a file that
        // should load to its end; this check does.
        if (c.stopped.empty()) {
            EXPECT_EQ(canvas.StoppedAt, "");
        }
        // Even a file refused at its header gives a canvas of at least one row, so the first row
        // can be read below.
        ASSERT_GE(canvas.Rows, 1);
        // The cells must fill the whole rectangle, also when the data ended in the middle of a
        // row.
        EXPECT_EQ(canvas.Cells.size(), static_cast<std::size_t>(canvas.Rows * canvas.Columns));
        EXPECT_EQ(text_from(canvas, 0, 0, c.first.size()), c.first);
    }
}

TEST(ArtFormats, AreChosenByHeaderRecordNameAndContent)
{
    const auto record = [](std::uint8_t data_type, std::uint8_t file_type) {
        SauceInfo sauce;
        sauce.Present = true;
        sauce.DataType = data_type;
        sauce.FileType = file_type;
        return sauce;
    };
    const SauceInfo none;
    struct Case {
        const char* name;
        SauceInfo sauce;
        std::string file;
        std::string start;
        ArtFormat format;
    };
    // Data type 5 usually means binary text, but with an .adf name and a first byte of 01 the same
    // data type gives ADF. TundraDraw needs its header: record and name together are not enough.
    const Case cases[] = {
        {"binary text by its record, whatever the name", record(5, 80), "ART.ANS", "AB", ArtFormat::bin},
        {"an Artworx file filed as binary text", record(5, 40), "art.adf", "\x01", ArtFormat::adf},
        {"PCBoard, Avatar and TundraDraw records", record(1, 4), "X", "@X1F", ArtFormat::pcboard},
        {"Avatar record", record(1, 5), "X", "", ArtFormat::avatar},
        {"ANSI by its record, whatever the name", record(1, 1), "ART.BIN", "AB", ArtFormat::ansi},
        {"XBin by its header, whatever the record", record(1, 1), "A.ANS", "XBIN\x1a", ArtFormat::xbin},
        {"iCE Draw by its header", none, "A",
         "\x04"
         "1.4",
         ArtFormat::idf},
        {"TundraDraw by its header", none, "A", "\x18TUNDRA24", ArtFormat::tundra},
        {"a TundraDraw record without the header is text", record(1, 8), "A.TND", "plain", ArtFormat::ansi},
        {"an .XB name without the header is text", none, "A.XB", "plain", ArtFormat::ansi},
        {"names in any case", none, "piece.bin", "", ArtFormat::bin},
        {"ADF, PCBoard and Avatar names", none, "P.Pcb", "", ArtFormat::pcboard},
        {"Avatar name", none, "P.AVT", "", ArtFormat::avatar},
        {"the rest is ANSI", none, "ZOL.NFO", "", ArtFormat::ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            choose_art_format(c.sauce, c.file, {reinterpret_cast<const std::uint8_t*>(c.start.data()), c.start.size()}),
            c.format);
    }
}
