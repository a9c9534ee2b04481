// The PNG encoding: a picture of up to 256 colours is a palette PNG of the least bit
// depth that holds them, any other is RGB, and either reads back pixel for pixel;
// text cells give the colours their cells show.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "png_file.h"
#include "png_golden.h"
#include "temp_directory.h"

namespace {

struct PngHeader {
    int bit_depth = 0;
    int colour_type = 0; // 2 RGB, 3 palette
};

PngHeader header_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() < 26) return {};
    return {static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

// A picture of `colours` colours in a pattern that changes every pixel and row.
PixelCanvas picture_of(int width, int height, int colours)
{
    PixelCanvas canvas{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.pixels[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint32_t>(((x * 7 + y * 3) % colours) * 0x010305 + 0x102030) & 0xFFFFFF;
    return canvas;
}

} // namespace

TEST(PngEncoder, WritesTheLeastDepthThatHoldsThePicturesColours)
{
    struct Case {
        const char* name;
        int width;
        int colours;
        int bit_depth;
        int colour_type;
    };
    const Case cases[] = {
        {"one colour", 5, 1, 1, 3},           {"two colours, 13 wide (a part byte)", 13, 2, 1, 3},
        {"four colours", 7, 4, 2, 3},         {"sixteen colours, odd width", 9, 16, 4, 3},
        {"seventeen colours", 10, 17, 8, 3},  {"256 colours", 300, 256, 8, 3},
        {"257 colours: RGB", 300, 257, 8, 2},
    };
    const TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelCanvas canvas = picture_of(c.width, 6, c.colours);
        std::string error;
        ASSERT_TRUE(write_png("p.png", canvas, error)) << error;
        const PngHeader header = header_of("p.png");
        EXPECT_EQ(header.bit_depth, c.bit_depth);
        EXPECT_EQ(header.colour_type, c.colour_type);
        RgbPicture decoded;
        ASSERT_TRUE(decode_png("p.png", decoded, error)) << error;
        ASSERT_EQ(decoded.width, c.width);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t rgb = canvas.pixels[static_cast<std::size_t>(y * c.width + x)];
                ASSERT_EQ(picture_pixel(decoded, x, y),
                          (std::array<int, 3>{int(rgb >> 16), int((rgb >> 8) & 255), int(rgb & 255)}))
                    << "x " << x << " y " << y;
            }
    }
}

TEST(PngEncoder, TextCellsGiveTheColoursTheyShow)
{
    // White on blue, and white on a blinking blue whose bright blue background shows
    // only with iCE colours: two colours without iCE, three with.
    const std::vector<TextCell> cells = {{'A', 0x1F}, {'B', 0x9F}};
    const TempDirectory directory;
    std::string error;
    VgaLook look;
    look.cell_width = 8;
    ASSERT_TRUE(write_text_png("plain.png", cells, 2, vga_default_palette(), look, error)) << error;
    EXPECT_EQ(header_of("plain.png").bit_depth, 1);
    look.ice_colours = true;
    ASSERT_TRUE(write_text_png("ice.png", cells, 2, vga_default_palette(), look, error)) << error;
    EXPECT_EQ(header_of("ice.png").bit_depth, 2);
    RgbPicture decoded;
    ASSERT_TRUE(decode_png("ice.png", decoded, error)) << error;
    EXPECT_EQ(picture_pixel(decoded, 8, 0), (std::array<int, 3>{85, 85, 255}));
}
