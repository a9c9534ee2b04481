/*
 * Settles how a canvas is drawn as a picture (font, cell width, row stretch) from the face, the
 * canvas and the caller's request, then hands the result to the PNG writer.
 */
#include "art_png.h"

#include "vga_faces.h"

TextPicture art_picture(const ArtCanvas& canvas, const ArtPictureLook& asked)
{
    const VgaFace* named = vga_face_named(canvas.FontName);
    const VgaFace& face = named != nullptr ? *named : vga_face();
    TextPicture picture;
    picture.cells = canvas.Cells;
    picture.rgb = canvas.Rgb;
    picture.columns = canvas.Columns;
    picture.colours = canvas.Palette;
    picture.look.ice_colours = canvas.IceColours;
    picture.look.font = face.Font;
    int cell_width = face.CellWidth;
    if (canvas.Font.Height > 0) { // the file's own font, 8 pixels wide as its editor drew it
        picture.look.font = TextFont{canvas.Font.Height, canvas.Font.Glyphs, canvas.Font.Lines.data()};
        cell_width = 8;
    }
    // Each later line overrides the one before: the font's width gives way to the record's
    // spacing, and that to the width asked. A record asking for eight with 9 asked gives 9; an
    // asked value other than 8 or 9 changes nothing.
    if (canvas.LetterSpacing == SauceSpacing::eight) cell_width = 8;
    if (canvas.LetterSpacing == SauceSpacing::nine) cell_width = 9;
    if (asked.cell_width == 8 || asked.cell_width == 9) cell_width = asked.cell_width;
    picture.look.cell_width = cell_width;
    if (asked.crt_aspect || canvas.Aspect == SauceAspect::stretched)
        picture.stretch = stretch_of_crt(cell_width, face.ScanLines);
    return picture;
}

bool write_art_png(const ArtCanvas& canvas, const std::string& path, const ArtPictureLook& asked, std::string& error,
                   const volatile std::sig_atomic_t* stop)
{
    return write_text_png(path, art_picture(canvas, asked), error, stop);
}
