// The screenshot tool's picture of a small dump (the VGA font, 9 x 16 cells, the VGA
// colours) against tests/golden/screenshot_sample.png, and what a failed write leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "png_file.h"
#include "png_golden.h"
#include "screen_dump.h"
#include "temp_directory.h"

namespace {

const std::string SourceDir = ZOL_SOURCE_DIR;

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Screenshot, MatchesTheGoldenPicture)
{
    const TempDirectory directory;
    TextPage page{};
    std::string error;
    ASSERT_TRUE(parse_page_dump(read_file(SourceDir + "/tests/data/screenshot_sample.screen"), page, error)) << error;
    PixelCanvas shot;
    draw_text_cells(page, ScreenColumns, vga_default_palette(), VgaLook{}, shot);
    const std::string written = directory.path().string() + "/shot.png";
    ASSERT_TRUE(write_png(written, shot, error)) << error;

    RgbPicture picture;
    ASSERT_TRUE(decode_png(written, picture, error)) << error;
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 400);
    // The VGA colours, independent of the golden: the brown of colour 6 (register 20)
    // behind "bg 6" on row 5, dark grey 8 in the swatch of row 3.
    EXPECT_EQ(picture_pixel(picture, (56 - 1) * 9, (5 - 1) * 16), (std::array<int, 3>{170, 85, 0}));
    EXPECT_EQ(picture_pixel(picture, (35 - 1) * 9 + 3, (3 - 1) * 16 + 8), (std::array<int, 3>{85, 85, 85}));
    expect_golden_png("screenshot_sample", written);
}

TEST(Screenshot, AFailedWriteKeepsWhatWasThere)
{
    const TempDirectory directory;
    const PixelCanvas empty;
    std::string error;
    const std::string path = directory.path().string() + "/kept.png";
    std::ofstream(path) << "old";
    EXPECT_FALSE(write_png(path, empty, error));
    EXPECT_EQ(read_file(path), "old");
    EXPECT_FALSE(write_png(directory.path().string() + "/no/such/dir.png", PixelCanvas{1, 1, {0}}, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(directory.names(), std::set<std::string>{"kept.png"}); // no temporary left
}
