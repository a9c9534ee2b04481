// The VGA text look on small fixtures: the font as the ROM has it, the ninth-column
// rule, colours from the registers, blink phases, iCE colours and the cursor; fonts of
// other heights and of 512 glyphs, and cells' 24-bit colours.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "vga_text.h"

namespace {

// Shared by the tests here and const, so a test that alters a register works on its own copy.
const Palette Vga = vga_default_palette();

// One row of a canvas as '#' for the colour given and '.' for anything else.
std::string ink_row(const PixelCanvas& canvas, int y, std::uint32_t ink)
{
    // The match is exact, so a '.' says only that the pixel is not that ink, not that it is
    // background.
    std::string row;
    for (int x = 0; x < canvas.width; ++x)
        row += canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)] == ink ? '#' : '.';
    return row;
}

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Blue = 0x0000AA;
constexpr std::uint32_t Black = 0x000000;

} // namespace

TEST(VgaFont, GlyphsAreTheRomFont)
{
    // One byte a scan line, the top bit leftmost: 0x10 is the single dot at the tip, 0xfe the
    // crossbar.
    const VgaGlyph letter_a = {0x00, 0x00, 0x10, 0x38, 0x6c, 0xc6, 0xc6, 0xfe,
                               0xc6, 0xc6, 0xc6, 0xc6, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(VgaGlyphs['A'], letter_a);
    VgaGlyph full{};
    full.fill(0xFF);
    EXPECT_EQ(VgaGlyphs[219], full);
    EXPECT_EQ(VgaGlyphs[0], VgaGlyph{});
    EXPECT_EQ(VgaGlyphs[255], VgaGlyph{});
    // 0, 32 and 255 stay out of the loop, being the codes that may be blank.
    for (int byte = 1; byte < 255; ++byte) {
        if (byte == 32) continue;
        EXPECT_NE(VgaGlyphs[static_cast<std::size_t>(byte)], VgaGlyph{}) << "byte " << byte;
    }
}

TEST(VgaText, NinthColumnRepeatsTheEighthForLineGlyphsOnly)
{
    struct Case {
        std::uint8_t character;
        bool repeats; // the ninth column is the eighth's (C0h-DFh), else background
    };
    // 192 and 223 are the two ends of the range, 191 and 224 the codes just outside it. The hyphen
    // looks like a line, but its code is 45.
    const Case cases[] = {{196, true}, {192, true}, {223, true}, {219, true}, {191, false}, {224, false}, {'-', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        const TextCell cell{c.character, 0x1F}; // white on blue
        PixelCanvas canvas;
        draw_text_cells(std::span(&cell, 1), 1, Vga, VgaLook{}, canvas);
        ASSERT_EQ(canvas.width, 9);
        ASSERT_EQ(canvas.height, 16);
        for (int y = 0; y < 16; ++y) {
            const std::string row = ink_row(canvas, y, White);
            EXPECT_EQ(row[8], c.repeats ? row[7] : '.') << "scan line " << y;
        }
    }
    const TextCell line{196, 0x1F};
    PixelCanvas canvas;
    draw_text_cells(std::span(&line, 1), 1, Vga, VgaLook{}, canvas);
    EXPECT_EQ(ink_row(canvas, 7, White), "#########"); // ─ runs on into the next cell
}

TEST(VgaText, BlinkPhasesIceColoursAndTheCursor)
{
    // 0x9F is bit 7 for blink, background 1 and foreground 15.
    const std::array<TextCell, 2> cells{TextCell{219, 0x9F}, TextCell{'A', 0x1F}}; // blinking white on blue
    PixelCanvas canvas;
    VgaLook look;
    look.cell_width = 8;
    draw_text_cells(cells, 2, Vga, look, canvas);
    EXPECT_EQ(ink_row(canvas, 0, White).substr(0, 8), "########");
    look.blink_visible = false;
    draw_text_cells(cells, 2, Vga, look, canvas);
    EXPECT_EQ(ink_row(canvas, 0, Blue).substr(0, 8), "########") << "the glyph is hidden in the off phase";
    // blink_visible is still false from the step before, so white ink here shows that iCE
    // overrides the off phase.
    look.ice_colours = true;
    draw_text_cells(cells, 2, Vga, look, canvas);
    EXPECT_EQ(ink_row(canvas, 0, White).substr(0, 8), "########") << "iCE colours never blink";
    // With iCE still on, 0x90 is background 1 + 8 = 9, light blue.
    const TextCell bright_background{' ', 0x90};
    draw_text_cells(std::span(&bright_background, 1), 1, Vga, look, canvas);
    EXPECT_EQ(canvas.pixels[0], 0x5555FFu) << "bit 7 is a bright background";

    // A new look brings back cells 9 pixels wide, so the second cell starts at pixel 9.
    look = VgaLook{};
    look.cursor_shown = true;
    look.cursor_column = 2;
    look.cursor_row = 1;
    draw_text_cells(cells, 2, Vga, look, canvas);
    EXPECT_EQ(ink_row(canvas, 13, White).substr(9), ".........");
    EXPECT_EQ(ink_row(canvas, 14, White).substr(9), "#########");
    EXPECT_EQ(ink_row(canvas, 15, White).substr(9), "#########");
    EXPECT_EQ(ink_row(canvas, 15, Black).substr(0, 9), ".........");
}

TEST(VgaText, ColoursFollowTheRegisters)
{
    // Each register takes three entries, so register 20 has red at 60, green at 61 and blue at 62.
    // Blue is 0 already, and a red of 63 scales to 255.
    Palette registers = Vga;
    registers[20 * 3] = 63; // brown's register made red only
    registers[20 * 3 + 1] = 0;
    const TextCell cell{' ', 0x60};
    PixelCanvas canvas;
    draw_text_cells(std::span(&cell, 1), 1, registers, VgaLook{}, canvas);
    EXPECT_EQ(canvas.pixels[0], 0xFF0000u);
    EXPECT_EQ(dac_colour(Vga, 20), 0xAA5500u);
}

// A font of 512 glyphs, as XBin brings: bit 3 of the attribute picks the upper 256
// (and leaves the foreground its eight colours); a cell's 24-bit colours stand instead
// of its attribute's.
TEST(VgaText, FontsOfOtherHeightsTheirUpperGlyphsAndCellColours)
{
    std::vector<std::uint8_t> lines(512 * 3, 0x00);
    for (int y = 0; y < 3; ++y) lines[static_cast<std::size_t>((256 + 'A') * 3 + y)] = 0xFF; // upper A: solid
    VgaLook look;
    look.cell_width = 8;
    look.font = TextFont{3, 512, lines.data()};
    const std::array<TextCell, 2> cells{TextCell{'A', 0x1F}, TextCell{'A', 0x17}}; // bit 3 set, then not
    PixelCanvas canvas;
    draw_text_cells(cells, 2, Vga, look, canvas);
    ASSERT_EQ(canvas.height, 3);
    EXPECT_EQ(ink_row(canvas, 1, 0xAAAAAA), "########........") << "the upper bank, in light grey (15 & 7)";
    EXPECT_EQ(ink_row(canvas, 1, Blue), "........########") << "the lower bank's blank A";

    const std::array<CellRgb, 2> rgb{CellRgb{RgbGiven | 0x123456, 0}, CellRgb{0, RgbGiven | 0x654321}};
    draw_text_cells(cells, 2, register_colours(Vga), look, canvas, rgb);
    EXPECT_EQ(ink_row(canvas, 0, 0x123456), "########........");
    EXPECT_EQ(ink_row(canvas, 0, 0x654321), "........########");

    for (const VgaFace* face : {vga_face_named("IBM EGA"), vga_face_named("IBM VGA50 437")}) {
        ASSERT_NE(face, nullptr);
        look.font = face->Font;
        draw_text_cells(std::span(&cells[0], 1), 1, Vga, look, canvas);
        EXPECT_EQ(canvas.height, face->Font.Height) << face->Name;
    }
    EXPECT_EQ(vga_face_named("IBM VGA25G"), nullptr) << "8 x 19: no free copy";
    EXPECT_EQ(vga_face_named("Amiga Topaz 1"), nullptr);
}
