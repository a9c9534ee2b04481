// Writers of our own for the scene's text-mode art formats, for test fixtures, round
// trips and benchmark files: raw BIN screens, XBin (with or without its palette, font,
// compression, non-blink and 512-character flags), Artworx ADF, iCE Draw IDF,
// TundraDraw TND (24-bit colour), PCBoard's @X codes and Avatar/0; and a SAUCE record
// with its comment block to append to any of them. Each takes one plain picture of
// cells and gives the file's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text_screen.h"

struct ArtPicture {
    int columns = 80;
    int rows = 0;
    std::vector<TextCell> cells; // rows x columns, row after row
    // 24-bit colours per cell (0xRRGGBB) for TundraDraw; empty: the attribute's colour
    // from the palette below (or the VGA's).
    std::vector<std::uint32_t> foreground;
    std::vector<std::uint32_t> background;
    // The 16 attribute colours as 6-bit red, green, blue (48 bytes); empty: none of its own.
    std::vector<std::uint8_t> palette;
    // A font of its own: font_height bytes per glyph, 256 or 512 glyphs; empty: none.
    int font_height = 16;
    std::vector<std::uint8_t> font;
};

const TextCell& picture_cell(const ArtPicture& picture, int row, int column);
// The 24-bit colour a cell shows as foreground / background.
std::uint32_t picture_foreground(const ArtPicture& picture, int row, int column);
std::uint32_t picture_background(const ArtPicture& picture, int row, int column);

std::string bin_bytes(const ArtPicture& picture);

struct XbinOptions {
    bool compressed = false;
    bool non_blink = false; // bit 7 of an attribute a bright background
};
// The palette and font flags follow the picture's; 512 glyphs set the 512-character flag.
std::string xbin_bytes(const ArtPicture& picture, const XbinOptions& options);

// 80 columns; the picture's palette (or the VGA's) in the 16 registers the attribute
// colours select, and its 8 x 16 font (or the VGA's).
std::string adf_bytes(const ArtPicture& picture);
// iCE Draw 1.4: the picture's rows with runs of one cell packed, then its 8 x 16 font
// (or the VGA's) and palette (or the VGA's).
std::string idf_bytes(const ArtPicture& picture);
// TundraDraw: 80 columns, a colour command wherever a cell's colours change, a
// position command over every run of more than `skip` blank black cells.
std::string tnd_bytes(const ArtPicture& picture, int skip = 8);
// PCBoard: @CLS@, an @X code wherever the attribute changes, CR LF between rows but
// after a full one (which wraps by itself); trailing blank black cells left out.
std::string pcb_bytes(const ArtPicture& picture);
// Avatar/0: form feed first, ^V^A wherever the attribute changes, ^Y for runs of four
// or more of a glyph and for other control glyphs, CR LF between rows as PCBoard's.
// Neither of the two carries the glyphs 8-10, 13, 26 and 27, which ANSI text takes as
// controls.
std::string avt_bytes(const ArtPicture& picture);

struct SauceFields {
    std::string title;
    std::string author;
    std::string group;
    std::string date = "19960101";
    std::uint8_t data_type = 1;
    std::uint8_t file_type = 1;
    std::uint16_t tinfo1 = 0, tinfo2 = 0, tinfo3 = 0, tinfo4 = 0;
    std::uint8_t flags = 0;
    std::string font_name; // TInfoS
    std::vector<std::string> comments;
};
// Ctrl-Z, the comment block when there are comments, and the 128-byte record, whose
// file size is the bytes before the Ctrl-Z.
void append_sauce(std::string& bytes, const SauceFields& fields);

// A picture of shaded blocks and letters in runs of colour, the same for the same
// seed: art-like content (runs, repeats, every attribute) for fixtures and benchmarks.
// Control glyphs are left out, which not every format can carry.
ArtPicture sample_picture(int columns, int rows, std::uint32_t seed);
