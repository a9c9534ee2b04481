// The text faces pictures are drawn in, and which one a SAUCE record's font name asks
// for: "IBM VGA" (8 x 16 in 9-pixel cells), "IBM VGA50" (8 x 8, 9), "IBM EGA" (8 x 14,
// 8) and "IBM EGA43" (8 x 8, 8), each also with " 437" after it. A name of any other
// face (another code page, an Amiga's, a C64's) has no free copy here: it is drawn in
// the VGA face, and the art view says so.
#pragma once

#include <cstdint>
#include <string_view>

// A font's glyphs: Height bytes each, glyph after glyph, the leftmost pixel in bit 7.
// With 512 glyphs, attribute bit 3 picks the upper 256, as a VGA's 512-character mode.
struct TextFont {
    int Height = 16;
    int Glyphs = 256;
    const std::uint8_t* Lines = nullptr; // nullptr: the VGA's 8 x 16
};

struct VgaFace {
    std::string_view Name;
    TextFont Font;
    int CellWidth;  // the pixels a cell takes in the adapter's own text mode
    int ScanLines;  // the mode's scan lines, 400 or 350: what a CRT stretched to 3/4 of its width
};

const VgaFace& vga_face();
// The face for a SAUCE font name ("" is the VGA's); nullptr for a face we do not have.
const VgaFace* vga_face_named(std::string_view name);
