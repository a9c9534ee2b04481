// The screenshot tool: a screen dump (25 lines of glyphs, 25 of attributes) as a
// 640 x 400 PNG in the look of a VGA text screen, for documentation.
//
//   screenshot [--font FILE.hex] DUMP.screen OUT.png
//
// The glyphs come from GNU Unifont (Debian's unifont package) unless --font names
// another .hex file.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "screen_dump.h"
#include "screenshot.h"

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "screenshot: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string font_path(DefaultFontPath);
    int next = 1;
    if (argc > next && std::string_view(argv[next]) == "--font") {
        if (argc <= next + 1) return fail("--font needs a file name");
        font_path = argv[next + 1];
        next += 2;
    }
    if (argc - next != 2) {
        std::fprintf(stderr, "usage: screenshot [--font FILE.hex] DUMP.screen OUT.png\n");
        return 2;
    }
    const std::string dump_path = argv[next];
    const std::string png_path = argv[next + 1];

    std::string error;
    GlyphFont font;
    if (!load_hex_font(font_path, font, error)) return fail(error + " (install the unifont package or name a font with --font)");
    std::ifstream in(dump_path, std::ios::binary);
    if (!in) return fail("cannot read " + dump_path);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    TextPage page{};
    if (!parse_page_dump(text, page, error)) return fail(dump_path + ": " + error);
    if (!write_png(png_path, render_screenshot(page, font, vga_default_palette()), error)) return fail(error);
    return 0;
}
