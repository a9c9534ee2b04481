// The screenshot tool: Unifont glyphs picked by code page 437 character, and a small
// dump rendered to PNG compared pixel for pixel with tests/golden/screenshot_sample.png
// (regenerate with UPDATE_GOLDEN=1 and look at the picture before committing it).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "cp437.h"
#include "screen_dump.h"
#include "screenshot.h"

namespace {

const std::string SourceDir = ZOL_SOURCE_DIR;

// A font of the 256 glyphs alone; glyph b's rows all hold b, so each is told apart.
std::string synthetic_font()
{
    std::string text;
    char line[64];
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 255) continue;  // blank, like 0: both are the space's glyph
        std::snprintf(line, sizeof line, "%04X:", static_cast<unsigned>(cp437_screen_glyph(static_cast<std::uint8_t>(byte))));
        text += line;
        for (int row = 0; row < GlyphHeight; ++row) {
            std::snprintf(line, sizeof line, "%02X", byte);
            text += line;
        }
        text += '\n';
    }
    return text;
}

// The picture of a PNG file, decoded by libpng as 8-bit RGB.
bool decode_png(const std::string& path, RgbImage& image, std::string& error)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str())) {
        error = path + ": " + reader.message;
        return false;
    }
    reader.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.pixels.assign(PNG_IMAGE_SIZE(reader), 0);
    if (!png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, nullptr)) {
        error = path + ": " + reader.message;
        png_image_free(&reader);
        return false;
    }
    return true;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::array<int, 3> pixel(const RgbImage& image, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

} // namespace

TEST(GlyphFont, TakesEachCharactersGlyphByItsUnicodeCharacter)
{
    GlyphFont font;
    std::string error;
    std::string text = synthetic_font();
    text += "4E00:" + std::string(64, 'F') + "\n";  // a wide glyph the page never needs
    ASSERT_TRUE(parse_hex_font(text, font, error)) << error;
    EXPECT_EQ(font.Rows[65][0], 65);     // A
    EXPECT_EQ(font.Rows[219][15], 219);  // full block, U+2588
    EXPECT_EQ(font.Rows[1][7], 1);       // the smiling face of a control code
    EXPECT_EQ(font.Rows[0], font.Rows[32]);
    EXPECT_EQ(font.Rows[255], font.Rows[32]);
}

TEST(GlyphFont, RefusesFontsThatCannotDrawThePage)
{
    const std::string full = synthetic_font();
    const auto without = [&](std::string_view code) {
        std::string text = full;
        const std::size_t at = text.find(std::string(code) + ":");
        text.erase(at, text.find('\n', at) + 1 - at);
        return text;
    };
    struct Case {
        std::string_view name;
        std::string text;
        std::string_view reason;
    };
    const Case cases[] = {
        {"a glyph missing", without("2302"), "no glyph for character 127 (U+2302)"},
        {"a needed glyph too wide", without("2591") + "2591:" + std::string(64, '0') + "\n", "U+2591 is not 8 x 16 pixels"},
        {"a line without a code", full + "glyph\n", "not a glyph line"},
        {"bad digits", without("0041") + "0041:" + std::string(31, '0') + "G\n", "not a hex digit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphFont font;
        std::string error;
        EXPECT_FALSE(parse_hex_font(c.text, font, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Screenshot, MatchesTheGoldenPicture)
{
    GlyphFont font;
    std::string error;
    ASSERT_TRUE(load_hex_font(std::string(DefaultFontPath), font, error)) << error << " (the unifont package)";
    TextPage page{};
    ASSERT_TRUE(parse_page_dump(read_file(SourceDir + "/tests/data/screenshot_sample.screen"), page, error)) << error;
    const RgbImage shot = render_screenshot(page, font, vga_default_palette());

    // The VGA colours, independent of the golden: the brown of colour 6 (register 20)
    // behind "bg 6" on row 5, dark grey 8 in the swatch of row 3, and the blinking
    // "STEADY" of row 13 drawn in its light red foreground.
    EXPECT_EQ(pixel(shot, (56 - 1) * 8, (5 - 1) * 16), (std::array<int, 3>{170, 85, 0}));
    EXPECT_EQ(pixel(shot, (35 - 1) * 8 + 3, (3 - 1) * 16 + 8), (std::array<int, 3>{85, 85, 85}));
    bool light_red = false;
    for (int y = 12 * 16; y < 13 * 16; ++y)
        for (int x = 8 * 8; x < 9 * 8; ++x) light_red = light_red || pixel(shot, x, y) == std::array<int, 3>{255, 85, 85};
    EXPECT_TRUE(light_red);

    const std::string golden = SourceDir + "/tests/golden/screenshot_sample.png";
    const std::string written = std::filesystem::temp_directory_path() / ("zol_screenshot_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(write_png(written, shot, error)) << error;
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1")
        std::filesystem::copy_file(written, golden, std::filesystem::copy_options::overwrite_existing);

    RgbImage actual, expected;
    ASSERT_TRUE(decode_png(written, actual, error)) << error;
    ASSERT_TRUE(decode_png(golden, expected, error)) << error;
    ASSERT_EQ(actual.width, ShotWidth);
    ASSERT_EQ(actual.height, ShotHeight);
    ASSERT_EQ(expected.width, ShotWidth);
    ASSERT_EQ(expected.height, ShotHeight);
    for (int y = 0; y < ShotHeight; ++y) {
        for (int x = 0; x < ShotWidth; ++x) {
            if (pixel(actual, x, y) != pixel(expected, x, y)) {
                FAIL() << "first differing pixel at x " << x << ", y " << y << " (column " << x / 8 + 1 << ", row "
                       << y / 16 + 1 << "); the new picture is " << written;
            }
        }
    }
    std::filesystem::remove(written);
}
