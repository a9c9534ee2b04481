// The art canvas: what a file of art is once it has been read, whatever its format.
// The art view's terminal screen, its PNG pictures and its window all draw from it;
// the loaders (ANSI, ASCII and NFO text through the ANSI interpreter's art dialect;
// binary formats by loaders of their own, art_loaders.h) fill it.
//
//   Cells     Rows x Columns TextCells, row after row: a code page 437 glyph and an
//             attribute (bits 0-3 foreground, 4-6 background, 7 blink, or a bright
//             background where IceColours says so).
//   Rgb       empty, or a CellRgb beside every cell once any cell has a 24-bit colour:
//             a classic piece costs its cells alone. Where a CellRgb holds a colour
//             (RgbGiven | 0xRRGGBB), it stands instead of the attribute's colour; the
//             attribute then holds the nearest of the 16, for a terminal with fewer.
//   Palette   the 16 attribute colours as 0xRRGGBB, the VGA's unless the file brings
//             its own (XBin, ADF, iCE Draw, TundraDraw).
//   Font      a font of the file's own (1-32 scan lines, 256 or 512 glyphs), or none:
//             the pictures then use the face FontName names (vga_face.h), the VGA's
//             8 x 16 for a name we have no free copy of.
//   hints     from the SAUCE record: the letter spacing (8 or 9 pixel cells), the
//             aspect ratio (drawn for a CRT's tall pixels), the rows the art declares.
//   Cut       the file went on past ArtRowCap rows or ArtByteCap bytes: reading
//             stopped, and a marked row ends the canvas.
//   StoppedAt a short note when reading ended early on a damaged file or a failing
//             read ("byte 4096: Input/output error"); empty otherwise.
//
// Loaders add rows with add_canvas_rows (which refuses rows past the cap and marks the
// canvas cut), write cells with canvas_cell, and ask for the Rgb plane with
// canvas_rgb_plane before their first 24-bit colour.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "art_formats.h"
#include "sauce_info.h"
#include "text_screen.h"

// Rows a canvas holds at most (about 16 MB of cells at 80 columns): real art is a few
// thousand rows at the most. A file that goes on past them is cut, and a marked row
// ends the canvas.
constexpr int ArtRowCap = 100000;
// Widths a SAUCE record may declare and the canvas takes; others leave it 80 wide.
constexpr int ArtMaxColumns = 1000;
// Bytes of a file's text examined at most: a file that goes on past them is cut, so
// that a huge file (a 50 GB sparse one) costs at most this much reading.
constexpr std::uint64_t ArtByteCap = std::uint64_t{256} << 20;

// The 16 attribute colours, 0xRRGGBB, in attribute order (0 black, 1 blue, ... 15 white).
using ArtPalette = std::array<std::uint32_t, 16>;
// The VGA's default colours, as the colour registers start (text_screen.h).
ArtPalette vga_art_palette();

// A font a file brings with it: each glyph one byte a scan line, the leftmost pixel in
// bit 7, glyph after glyph.
struct ArtFont {
    int Height = 0; // scan lines a glyph, 1-32; 0: the file brings no font
    int Glyphs = 0; // 256, or 512: then attribute bit 3 picks the upper 256 glyphs, as a
                    // VGA in its 512-character mode does, and the foreground has 8 colours
    std::vector<std::uint8_t> Lines; // Glyphs x Height bytes
    bool operator==(const ArtFont&) const = default;
};

struct ArtCanvas {
    int Columns = ScreenColumns;
    int Rows = 0;
    std::vector<TextCell> Cells; // Rows x Columns, row after row
    std::vector<CellRgb> Rgb;    // empty, or one beside each cell
    ArtPalette Palette = vga_art_palette();
    ArtFont Font;
    std::string FontName;        // the face the file names (SAUCE TInfoS), "" for none
    SauceSpacing LetterSpacing = SauceSpacing::none;
    SauceAspect Aspect = SauceAspect::none;
    int DeclaredRows = 0;        // rows the file declares (SAUCE TInfo2), 0 for none
    bool IceColours = false;     // bit 7 of an attribute is a bright background
    bool Cut = false;            // the file went on past the caps
    std::string StoppedAt;       // why reading ended early, if it did
};

// One file of the art view: its SAUCE record, the format it was read as and its canvas.
struct ArtPiece {
    SauceInfo Sauce;
    ArtFormat Format = ArtFormat::ansi;
    ArtCanvas Canvas;
};

// A fresh canvas `columns` wide (clamped to 1-ArtMaxColumns) with no rows, the SAUCE
// record's hints taken: iCE colours, letter spacing, aspect, font name, rows.
void start_canvas(ArtCanvas& canvas, int columns, const SauceInfo& sauce);
// Adds `count` rows of `blank` cells at the bottom (and their Rgb, when the canvas has
// the plane): the count added, fewer once the canvas holds ArtRowCap - 1 rows, when it
// is marked cut (the last row is kept for the mark that finish_canvas adds).
int add_canvas_rows(ArtCanvas& canvas, int count, TextCell blank);
// The canvas's Rgb plane, made (every colour 0: the attribute's) when it has none yet.
std::span<CellRgb> canvas_rgb_plane(ArtCanvas& canvas);
// Settles a canvas whose rows are all read: rows that are blank at the bottom go, but
// never those up to DeclaredRows of the rows there are, nor rows above `keep_rows`; a
// cut canvas gets its marked row; an empty one gets one blank row, so that it has a
// picture.
void finish_canvas(ArtCanvas& canvas, int keep_rows = 0);

// A cell is blank where nothing shows: a blank glyph (0, 32, 255) on black.
bool blank_canvas_cell(const ArtCanvas& canvas, std::size_t index);

// The cell of a canvas row and column (0-based).
inline std::size_t canvas_index(const ArtCanvas& canvas, int row, int column)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.Columns) + static_cast<std::size_t>(column);
}
inline const TextCell& canvas_cell(const ArtCanvas& canvas, int row, int column)
{
    return canvas.Cells[canvas_index(canvas, row, column)];
}
inline TextCell& canvas_cell(ArtCanvas& canvas, int row, int column)
{
    return canvas.Cells[canvas_index(canvas, row, column)];
}
// A cell's 24-bit colours: none (0, 0) on a canvas without the plane.
inline CellRgb canvas_rgb(const ArtCanvas& canvas, int row, int column)
{
    return canvas.Rgb.empty() ? CellRgb{} : canvas.Rgb[canvas_index(canvas, row, column)];
}
