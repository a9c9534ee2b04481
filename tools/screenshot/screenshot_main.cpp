// The screenshot tool: a screen dump (25 lines of glyphs, 25 of attributes) as a
// 720 x 400 PNG in the look of a VGA text screen (the IBM VGA ROM font, 9 x 16 cells,
// the default colour registers), for documentation.
//
//   screenshot DUMP.screen OUT.png
//
// Blinking cells are drawn in their visible phase.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "png_file.h"
#include "screen_dump.h"

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "screenshot: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot DUMP.screen OUT.png\n");
        return 2;
    }
    const std::string dump_path = argv[1];
    const std::string png_path = argv[2];
    std::ifstream in(dump_path, std::ios::binary);
    if (!in) return fail("cannot read " + dump_path);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::string error;
    TextPage page{};
    if (!parse_page_dump(text, page, error)) return fail(dump_path + ": " + error);
    PixelCanvas picture;
    draw_text_cells(page, ScreenColumns, vga_default_palette(), VgaLook{}, picture);
    if (!write_png(png_path, picture, error)) return fail(error);
    return 0;
}
