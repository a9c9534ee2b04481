// The art view's pixels: P on a display without a graphics protocol says why; with
// kitty's, the picture sent is a PNG of the view's part of the canvas as --png draws
// it, scrolled by the view's keys; with sixels, the stream as libsixel's sixel2png
// decodes it is the same picture (its colours as near as sixel percentages go). A
// file's own palette reaches the terminal as 24-bit colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "art_keys.h"
#include "art_pixel_view.h"
#include "art_png.h"
#include "art_view.h"
#include "art_writers.h"
#include "png_golden.h"
#include "viewer_test.h"

namespace {

using ArtPixelsTest = ViewerTest;

std::string colour_rows(int rows)
{
    std::string text;
    for (int row = 0; row < rows; ++row)
        text += "\x1b[" + std::to_string(30 + row % 8) + ";4" + std::to_string((row / 8) % 8) + "m\xdb\xb1 row " +
                std::to_string(row) + " \xdf\xdc\r\n";
    return text;
}

void open_piece(const std::string& bytes)
{
    ArtView = ArtViewState();
    ArtView.Files = {"PIECE.ANS"};
    read_art_bytes(bytes, ArtView.Piece);
}

void press(std::uint8_t character, std::uint8_t scan = 0)
{
    act_on_art_key(character, scan);
    draw_art_view();
    show_art_pixels();
}

// The kitty picture's PNG: the base64 payloads of its pieces, joined and decoded.
std::string kitty_png(const std::string& stream)
{
    std::string encoded;
    for (std::size_t at = stream.find("\x1b_G"); at != std::string::npos; at = stream.find("\x1b_G", at + 1)) {
        const std::size_t payload = stream.find(';', at) + 1;
        encoded += stream.substr(payload, stream.find("\x1b\\", payload) - payload);
    }
    std::string bytes;
    int bits = 0, value = 0;
    for (const char c : encoded) {
        const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        if (c == '=') break;
        value = value << 6 | static_cast<int>(digits.find(c));
        if ((bits += 6) >= 8) bytes += static_cast<char>((value >> (bits -= 8)) & 255);
    }
    return bytes;
}

RgbPicture decoded_file(const std::string& path)
{
    RgbPicture picture;
    std::string error;
    EXPECT_TRUE(decode_png(path, picture, error)) << error;
    return picture;
}

// The picture is --png's picture of the canvas from row `top` on, as many rows as it
// has, each channel within `slack`.
void expect_part_of(const RgbPicture& part, const RgbPicture& whole, int top, int slack)
{
    ASSERT_EQ(part.width, whole.width);
    ASSERT_LE(top * 16 + part.height, whole.height);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const auto got = picture_pixel(part, x, y);
            const auto want = picture_pixel(whole, x, top * 16 + y);
            for (int k = 0; k < 3; ++k)
                ASSERT_LE(std::abs(got[static_cast<std::size_t>(k)] - want[static_cast<std::size_t>(k)]), slack)
                    << "x " << x << " y " << y;
        }
}

} // namespace

TEST_F(ArtPixelsTest, WithoutAGraphicsProtocolPSaysWhy)
{
    open_piece(colour_rows(30));
    press('P');
    EXPECT_FALSE(ArtView.Pixels);
    EXPECT_NE(row_text(25).find("no pixels: this display shows text cells only"), std::string::npos) << row_text(25);
    EXPECT_TRUE(console.pictures().empty());
    press('j'); // the note goes with the next key
    EXPECT_EQ(row_text(25).find("no pixels"), std::string::npos);
}

TEST_F(ArtPixelsTest, KittyIsSentThePngOfTheViewScrolledByItsKeys)
{
    console.set_pixel_support({PixelProtocol::kitty, 10, 20, ""});
    open_piece(colour_rows(60));
    std::string error;
    ASSERT_TRUE(write_art_png(ArtView.Piece.Canvas, "whole.png", {}, error)) << error;
    const RgbPicture whole = decoded_file("whole.png");
    press('P');
    ASSERT_TRUE(ArtView.Pixels);
    ASSERT_EQ(console.pictures().size(), 1u);
    // 24 rows of 20-pixel cells hold 30 rows of 16 pixels; 80 columns of 10, 80 of 9.
    for (const int top : {0, 1}) {
        SCOPED_TRACE(top);
        std::ofstream(std::to_string(top) + ".png", std::ios::binary) << kitty_png(console.pictures().back());
        const RgbPicture part = decoded_file(std::to_string(top) + ".png");
        EXPECT_EQ(part.height, 30 * 16);
        expect_part_of(part, whole, top, 0);
        for (int row = 1; row <= 24; ++row) EXPECT_EQ(row_text(row), std::string(80, ' '));
        press(0, 0x50); // Down
    }
    press('P');
    EXPECT_FALSE(ArtView.Pixels);
    EXPECT_EQ(console.pictures().back(), "") << "the pictures taken away";
    EXPECT_NE(row_text(1).find("row 2"), std::string::npos) << "the text back";
}

TEST_F(ArtPixelsTest, SixelsDecodeToTheSamePicture)
{
    console.set_pixel_support({PixelProtocol::sixel, 8, 16, ""});
    open_piece(colour_rows(40));
    std::string error;
    ASSERT_TRUE(write_art_png(ArtView.Piece.Canvas, "whole.png", {}, error)) << error;
    press('P');
    ASSERT_EQ(console.pictures().size(), 1u);
    std::ofstream("view.six", std::ios::binary) << console.pictures().back();
    ASSERT_EQ(std::system("sixel2png -i view.six -o view.png"), 0);
    const RgbPicture part = decoded_file("view.png");
    // 80 columns of 8 pixels hold 71 of 9; 24 rows of 16, 24.
    EXPECT_EQ(part.width, 71 * 9);
    EXPECT_EQ(part.height, 24 * 16);
    RgbPicture narrowed = decoded_file("whole.png");
    RgbPicture left_part{part.width, narrowed.height, {}};
    for (int y = 0; y < narrowed.height; ++y)
        for (int x = 0; x < part.width; ++x)
            for (const int c : picture_pixel(narrowed, x, y)) left_part.pixels.push_back(static_cast<std::uint8_t>(c));
    expect_part_of(part, left_part, 0, 2); // a sixel colour is whole per cent
}

TEST_F(ArtPixelsTest, AFilesOwnPaletteReachesTheTerminalAsItsColours)
{
    ArtPicture picture = sample_picture(80, 3, 7);
    picture.palette.assign(48, 0);
    for (int k = 0; k < 48; ++k)
        picture.palette[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((k * 11) % 64);
    open_piece(xbin_bytes(picture, {}));
    draw_art_view();
    console.present(Screen);
    const PresentedFrame& frame = console.last_frame();
    ASSERT_EQ(frame.sized_rgb.size(), frame.sized_page.size());
    for (const int column : {0, 17, 79}) {
        const TextCell cell = picture_cell(picture, 1, column);
        const CellRgb shown = frame.sized_rgb[static_cast<std::size_t>(frame.sized_columns + column)];
        EXPECT_EQ(shown.foreground, RgbGiven | ArtView.Piece.Canvas.Palette[cell.attribute & 15]) << column;
        EXPECT_EQ(shown.background, RgbGiven | ArtView.Piece.Canvas.Palette[(cell.attribute >> 4) & 7]) << column;
    }
    // The status line keeps the view's own colours.
    EXPECT_EQ(frame.sized_rgb.back(), CellRgb{});
}
