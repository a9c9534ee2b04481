/*
 * Paints a text page into an RGB image and saves such an image as a PNG. Rendering finds each
 * cell's two colours through the palette, then picks one of them for every pixel by the glyph's
 * bits. The writer takes the image's size and tightly packed rows as they are, and returns false
 * with a reason when a step fails.
 */
#include "screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

struct Rgb {
    std::uint8_t red, green, blue;
};

// A register's 6-bit components as 8-bit ones: 21 -> 85, 42 -> 170, 63 -> 255.
Rgb colour_of(const Palette& registers, int colour)
{
    const auto component = [&](int offset) {
        // The colour number selects a register through AttributeRegister, and a register's three
        // components lie side by side from its number times 3. The mask keeps a component within
        // 63, so the scaled value fits a byte.
        const int value = registers[static_cast<std::size_t>(AttributeRegister[static_cast<std::size_t>(colour)] * 3 + offset)] & 63;
        return static_cast<std::uint8_t>(value * 255 / 63);
    };
    return {component(0), component(1), component(2)};
}

// unique_ptr calls this only for a non-null file, so a failed fopen closes nothing and every later
// return closes the file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

RgbImage render_screenshot(const TextPage& page, const GlyphFont& font, const Palette& registers)
{
    RgbImage image{ShotWidth, ShotHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(ShotWidth * ShotHeight * 3))};
    for (int row = 0; row < ScreenRows; ++row) {
        for (int column = 0; column < ScreenColumns; ++column) {
            const TextCell cell = page[static_cast<std::size_t>(row * ScreenColumns + column)];
            const Rgb foreground = colour_of(registers, cell.attribute & 15);
            // Bit 7 is masked off here: attribute 0x9E gives foreground 14 on background 1.
            const Rgb background = colour_of(registers, (cell.attribute >> 4) & 7);
            const auto& glyph = font.Rows[cell.character];
            for (int y = 0; y < GlyphHeight; ++y) {
                for (int x = 0; x < GlyphWidth; ++x) {
                    const bool ink = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
                    const Rgb colour = ink ? foreground : background;
                    // Row 1, column 2, y 3, x 4 is pixel 19 * 640 + 20 = 12180, so its red byte is
                    // at 36540.
                    const std::size_t at =
                        (static_cast<std::size_t>(row * GlyphHeight + y) * ShotWidth + static_cast<std::size_t>(column * GlyphWidth + x)) * 3;
                    image.pixels[at] = colour.red;
                    image.pixels[at + 1] = colour.green;
                    image.pixels[at + 2] = colour.blue;
                }
            }
        }
    }
    return image;
}

bool write_png(const std::string& path, const RgbImage& image, std::string& error)
{
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // libpng reports its errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        // Both pointers were set before setjmp and are not changed while writing, so they still
        // hold their values after the jump.
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.pixels[static_cast<std::size_t>(y * image.width * 3)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushed here because the closer ignores what fclose returns; a failure to write the last
    // buffered bytes would otherwise go unreported.
    if (std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
