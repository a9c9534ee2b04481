/*
 * Keeps a constant table of four faces over the shared glyph arrays and finds one by exact,
 * case-sensitive name, so returned pointers stay valid throughout the program.
 */
#include "vga_faces.h"

#include <array>

#include "vga_font.h"

namespace {

constexpr int VgaLines = 400;
constexpr int EgaLines = 350;

const std::array<VgaFace, 4> Faces = {{
    // name         font (height, glyphs, lines)                 cell  scan lines
    {"IBM VGA", {16, 256, VgaGlyphs[0].data()}, 9, VgaLines},
    {"IBM VGA50", {8, 256, Glyphs8x8[0].data()}, 9, VgaLines},
    {"IBM EGA", {14, 256, Glyphs8x14[0].data()}, 8, EgaLines},
    {"IBM EGA43", {8, 256, Glyphs8x8[0].data()}, 8, EgaLines},
}};

} // namespace

const VgaFace& vga_face() { return Faces[0]; }

const VgaFace* vga_face_named(std::string_view name)
{
    if (name.empty()) return &Faces[0];
    constexpr std::string_view CodePage = " 437";
    // "IBM EGA 437" is looked up as "IBM EGA"; another code page's number stays in the name and
    // matches nothing.
    if (name.ends_with(CodePage)) name.remove_suffix(CodePage.size());
    for (const VgaFace& face : Faces)
        if (face.Name == name) return &face;
    return nullptr;
}
