/*
 * Turns part of a canvas into terminal graphics bytes in three steps: pixel_window picks the cells
 * that fit the display, draw_pixel_window renders them to pixels, and kitty_picture or
 * sixel_picture encodes those. The window used for drawing must also be the one given to
 * kitty_picture, which reads the scaled size from it. No state is kept here between calls.
 */
#include "art_pixels.h"

#include <algorithm>
#include <array>
#include <vector>

#include "art_png.h"
#include "png_encoder.h"

namespace {

// Base64 pieces of a kitty picture: its protocol takes at most 4096 bytes a piece.
constexpr std::size_t KittyPieceBytes = 4096;
constexpr int SixelBandRows = 6;

std::string base64(std::string_view bytes)
{
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Three bytes make 24 bits, so four digits. One byte left over gives two digits and two signs
    // of padding, two bytes give three digits and one: "A" becomes QQ==.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += Digits[group >> 18 & 63];
        out += Digits[group >> 12 & 63];
        out += left > 1 ? Digits[group >> 6 & 63] : '=';
        out += left > 2 ? Digits[group & 63] : '=';
    }
    return out;
}

// One colour's sixels of a band: a character a column, its six bits the band's rows
// that are of the colour; runs of four or more packed as !count.
void sixel_band_colour(const PixelCanvas& picture, const std::vector<std::uint8_t>& indexes, int band_top, int colour,
                       std::string& out)
{
    const auto sixel_at = [&](int x) {
        int bits = 0;
        // The last band may have fewer than six rows; the bits of rows below the picture stay 0.
        for (int dy = 0; dy < SixelBandRows && band_top + dy < picture.height; ++dy)
            if (indexes[static_cast<std::size_t>((band_top + dy) * picture.width + x)] == colour) bits |= 1 << dy;
        // Adding 63 puts the six bits in the printable range from ? to ~. With rows 0 and 2 of the
        // colour, bits is 5 and the character is 68, D.
        return static_cast<char>(63 + bits);
    };
    for (int x = 0; x < picture.width;) {
        const char sixel = sixel_at(x);
        int run = 1;
        while (x + run < picture.width && sixel_at(x + run) == sixel) ++run;
        // Packing takes at least three characters, so four is the shortest run it makes smaller:
        // !4D against DDDD.
        if (run >= 4)
            out += "!" + std::to_string(run) + sixel;
        else
            out.append(static_cast<std::size_t>(run), sixel);
        x += run;
    }
}

} // namespace

PixelWindow pixel_window(const ArtCanvas& canvas, int top, int left, const PixelSupport& display, int display_columns,
                         int display_rows)
{
    const TextPicture look = art_picture(canvas, {});
    PixelWindow window;
    // A position past the canvas is pulled back to its last row or column, so the window starts on
    // a cell that exists.
    window.top = std::clamp(top, 0, std::max(canvas.Rows - 1, 0));
    window.left = std::clamp(left, 0, std::max(canvas.Columns - 1, 0));
    int columns = display_columns;
    int rows = display_rows;
    if (display.cell_width > 0 && display.cell_height > 0) {
        // The display's width in pixels divided by the width of a drawn cell: 80 columns of 10
        // pixels hold 100 cells that are 8 wide. The division rounds down, so no cell is cut at
        // the edge.
        columns = display_columns * display.cell_width / look.look.cell_width;
        rows = display_rows * display.cell_height / cell_height(look.look);
    } else { // kitty scales the picture into the cells
        window.scaled_columns = display_columns;
        window.scaled_rows = display_rows;
    }
    // Near the canvas's right or bottom edge the window shrinks to the cells that are left.
    window.columns = std::clamp(columns, 1, canvas.Columns - window.left);
    window.rows = std::clamp(rows, 1, canvas.Rows - window.top);
    return window;
}

PixelCanvas draw_pixel_window(const ArtCanvas& canvas, const PixelWindow& window)
{
    const TextPicture look = art_picture(canvas, {});
    std::vector<TextCell> cells;
    std::vector<CellRgb> rgb;
    // Cells are gathered row by row, the order draw_text_cells lays them out in from the column
    // count. The rgb list runs parallel to them, or stays empty when the canvas has no RGB
    // colours.
    for (int row = window.top; row < window.top + window.rows; ++row)
        for (int column = window.left; column < window.left + window.columns; ++column) {
            cells.push_back(canvas_cell(canvas, row, column));
            if (!canvas.Rgb.empty()) rgb.push_back(canvas_rgb(canvas, row, column));
        }
    PixelCanvas picture;
    draw_text_cells(cells, window.columns, look.colours, look.look, picture, rgb);
    return picture;
}

std::string kitty_picture(const PixelCanvas& picture, const PixelWindow& window)
{
    const std::string encoded = base64(png_bytes(picture));
    // Sent whole (a=T) as a PNG (f=100), the cursor left where it is (C=1), quietly (q=2).
    std::string first = "a=T,f=100,C=1,q=2";
    if (window.scaled_columns > 0)
        first += ",c=" + std::to_string(window.scaled_columns) + ",r=" + std::to_string(window.scaled_rows);
    std::string out;
    // The picture's keys go with the first piece only; m=1 says that more follows and m=0 ends it.
    // 10000 characters go as 4096, 4096 and 1808. The test for at == 0 sends one piece even when
    // there is nothing encoded.
    for (std::size_t at = 0; at < encoded.size() || at == 0; at += KittyPieceBytes) {
        const bool more = at + KittyPieceBytes < encoded.size();
        out += "\x1b_G" + (at == 0 ? first + "," : std::string()) + "m=" + (more ? "1" : "0") + ";";
        out += encoded.substr(at, KittyPieceBytes);
        out += "\x1b\\";
    }
    return out;
}

std::string sixel_picture(const PixelCanvas& picture)
{
    const PngPalette palette = pixel_colours(picture);
    const int colours = palette.overflow ? 0 : palette.count;
    // Every pixel's register; a picture of more than 256 colours takes the nearest of the
    // first 256 (text-mode pictures never have them).
    std::vector<std::uint8_t> indexes(picture.pixels.size(), 0);
    // The palette is compared with the low 24 bits of a pixel, and the position found becomes its
    // register number.
    for (std::size_t i = 0; i < indexes.size(); ++i)
        for (int k = 0; k < colours; ++k)
            if (palette.colours[static_cast<std::size_t>(k)] == (picture.pixels[i] & 0xFFFFFF)) {
                indexes[i] = static_cast<std::uint8_t>(k);
                break;
            }
    // DCS q, 1:1 pixels (P1 0, P2 1: pixels of colour 0 are drawn too), raster attributes.
    std::string out = "\x1bP0;1q\"1;1;" + std::to_string(picture.width) + ";" + std::to_string(picture.height);
    for (int k = 0; k < std::max(colours, 1); ++k) {
        const std::uint32_t rgb = palette.colours[static_cast<std::size_t>(k)];
        // Sixel registers take percentages, not bytes; adding 127 rounds to the nearest, so 170
        // gives 67 and 255 gives 100.
        const auto percent = [&](int shift) { return std::to_string((((rgb >> shift) & 255) * 100 + 127) / 255); };
        out += "#" + std::to_string(k) + ";2;" + percent(16) + ";" + percent(8) + ";" + percent(0);
    }
    for (int band = 0; band < picture.height; band += SixelBandRows) {
        // Only colours found in this band are written, each as a pass of its own over the same six
        // rows.
        std::array<bool, 256> present{};
        for (int y = band; y < std::min(band + SixelBandRows, picture.height); ++y)
            for (int x = 0; x < picture.width; ++x)
                present[indexes[static_cast<std::size_t>(y * picture.width + x)]] = true;
        bool first = true;
        for (int k = 0; k < std::max(colours, 1); ++k) {
            if (!present[static_cast<std::size_t>(k)]) continue;
            if (!first) out += '$'; // back to the band's start for the next colour
            first = false;
            out += "#" + std::to_string(k);
            sixel_band_colour(picture, indexes, band, k, out);
        }
        out += '-';
    }
    return out + "\x1b\\";
}
