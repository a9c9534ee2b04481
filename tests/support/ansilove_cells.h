// ansilove, the archives' reference renderer, as the judge of a loaded canvas: it draws
// the same file, and its picture is compared cell by cell with the canvas drawn in
// ansilove's own glyph shapes (or the file's font, where the file brings one) and the
// canvas's colours: every pixel of a cell must be its glyph's foreground or background.
// ansilove's glyph shapes are read once from its picture of a BIN of all 256 glyphs.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art_canvas.h"
#include "png_golden.h"

using GlyphShapes = std::array<std::array<std::uint8_t, 16>, 256>;

// ansilove's picture of the file (8-pixel cells); false with the reason.
inline bool ansilove_picture(const std::string& path, const std::string& options, RgbPicture& picture,
                             std::string& error)
{
    const std::string out = path + ".ansilove.png";
    const std::string command = "ansilove -q " + options + " -o '" + out + "' '" + path + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        error = "ansilove failed on " + path;
        return false;
    }
    return decode_png(out, picture, error);
}

inline const GlyphShapes& ansilove_glyphs()
{
    static const GlyphShapes shapes = [] {
        GlyphShapes glyphs{};
        const std::string path = (std::filesystem::temp_directory_path() / "zol-ansilove-glyphs.bin").string();
        {
            std::ofstream bin(path, std::ios::binary);
            for (int glyph = 0; glyph < 256; ++glyph) bin << static_cast<char>(glyph) << '\x0F';
            for (int k = 256; k < 320; ++k) bin << ' ' << '\x0F'; // two whole rows of 160
        }
        RgbPicture picture;
        std::string error;
        if (!ansilove_picture(path, "-c 160", picture, error)) return glyphs;
        for (int glyph = 0; glyph < 256; ++glyph)
            for (int line = 0; line < 16; ++line) {
                std::uint8_t bits = 0;
                for (int x = 0; x < 8; ++x)
                    if (picture_pixel(picture, (glyph % 160) * 8 + x, (glyph / 160) * 16 + line)[0] > 128)
                        bits |= static_cast<std::uint8_t>(0x80 >> x);
                glyphs[static_cast<std::size_t>(glyph)][static_cast<std::size_t>(line)] = bits;
            }
        return glyphs;
    }();
    return shapes;
}

inline std::array<int, 3> rgb_triple(std::uint32_t rgb) { return {int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255)}; }

// Where ansilove's picture and the canvas disagree (at most `limit` cells named), over
// the rows both have; empty when they agree. `rows` gets the picture's rows.
inline std::vector<std::string> cells_unlike_ansilove(const ArtCanvas& canvas, const RgbPicture& picture, int& rows,
                                                      int limit = 5)
{
    const bool own_font = canvas.Font.Height > 0;
    const int height = own_font ? canvas.Font.Height : 16;
    rows = picture.height / height;
    std::vector<std::string> unlike;
    if (picture.width != canvas.Columns * 8) {
        unlike.push_back("picture " + std::to_string(picture.width) + " wide for " + std::to_string(canvas.Columns) +
                         " columns");
        return unlike;
    }
    const GlyphShapes& shapes = ansilove_glyphs();
    for (int row = 0; row < std::min(rows, canvas.Rows); ++row)
        for (int column = 0; column < canvas.Columns; ++column) {
            const TextCell cell = canvas_cell(canvas, row, column);
            const CellRgb rgb = canvas_rgb(canvas, row, column);
            const bool high_glyphs = canvas.Font.Glyphs == 512 && (cell.attribute & 8) != 0;
            const int fg_index = cell.attribute & (canvas.Font.Glyphs == 512 ? 7 : 15);
            const int bg_index = (cell.attribute >> 4) & (canvas.IceColours ? 15 : 7);
            const std::uint32_t fg = (rgb.foreground & RgbGiven) != 0 ? rgb.foreground : canvas.Palette[fg_index];
            const std::uint32_t bg = (rgb.background & RgbGiven) != 0 ? rgb.background : canvas.Palette[bg_index];
            const int glyph = cell.character + (high_glyphs ? 256 : 0);
            for (int line = 0; line < height; ++line) {
                const std::uint8_t bits =
                    own_font ? canvas.Font.Lines[static_cast<std::size_t>(glyph * height + line)]
                             : shapes[cell.character][static_cast<std::size_t>(line)];
                for (int x = 0; x < 8; ++x) {
                    const bool ink = (bits & (0x80 >> x)) != 0;
                    const auto want = rgb_triple((ink ? fg : bg) & 0xFFFFFF);
                    const auto got = picture_pixel(picture, column * 8 + x, row * height + line);
                    if (want == got) continue;
                    std::ostringstream text;
                    text << "row " << row << " column " << column << ": glyph " << int(cell.character)
                         << " attribute " << std::hex << int(cell.attribute) << std::dec << ", pixel (" << x << ", "
                         << line << ") is " << got[0] << "," << got[1] << "," << got[2] << " not " << want[0] << ","
                         << want[1] << "," << want[2];
                    unlike.push_back(text.str());
                    if (static_cast<int>(unlike.size()) >= limit) return unlike;
                    line = height; // one report a cell
                    break;
                }
            }
        }
    return unlike;
}
