#include "art_png.h"

#include "png_file.h"

bool write_art_png(const ArtCanvas& canvas, const std::string& path, int cell_width, std::string& error,
                   const volatile std::sig_atomic_t* stop)
{
    VgaLook look;
    look.cell_width = cell_width;
    look.ice_colours = canvas.IceColours;
    return write_text_png(path, canvas.Cells, canvas.Columns, vga_default_palette(), look, error, stop);
}
