/*
 * Turns a request into one picture or, for a pack, one per member. Both routes end in
 * write_picture, which settles the look, checks the size and only then writes; a single file is
 * read here first, while export_pack_members hands over pieces already loaded.
 */
#include "png_export.h"

#include "art_load.h"
#include "art_png.h"
#include "command_line.h"
#include "vga_text.h"

namespace {

std::string quoted(const std::string& path) { return "'" + printable_argument(path) + "'"; }

// A loaded canvas as the picture at png_path, within the pixel limit; over it, the
// line says the size and the option (`over` leads it: the picture's, or the member's).
ExportResult write_picture(const PngExport& request, const std::string& over, const ArtPiece& piece)
{
    std::string error;
    const ArtCanvas& canvas = piece.Canvas;
    const ArtPictureLook asked{request.cell_width, request.crt_aspect};
    const TextPicture picture = art_picture(canvas, asked);
    // The width comes from the picture's look, since the request's cell width may be 0: 80 columns
    // of 9 pixels give 720. The 64-bit operands keep the product below from being worked out in
    // int; a picture exactly at the limit passes.
    const std::int64_t width = std::int64_t{canvas.Columns} * picture.look.cell_width;
    const std::int64_t height = picture_height(picture);
    if (width * height > request.max_pixels)
        return {1, over + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, over --max-pixels=" + std::to_string(request.max_pixels)};
    if (ExportStopSignal == 0 && write_text_png(request.png_path, picture, error, &ExportStopSignal)) return {};
    // Tested before the error is reported, so a write cut short by signal 2 gives 130, not 1.
    if (ExportStopSignal != 0) return {128 + ExportStopSignal, {}};
    return {1, "vistrel: " + printable_argument(error)};
}

} // namespace

ExportResult export_png(const PngExport& request)
{
    const ExportSignals signals;
    if (request.pack)
        return export_pack_members(request.file, request.png_path, ".png", "not drawn",
                                   [&](const ArtEntry& entry, const ArtPiece& piece, const std::string& path) {
                                       // Copied because each member needs its own path while the
                                       // shared request stays unchanged.
                                       PngExport member = request;
                                       member.png_path = path;
                                       return write_picture(member, entry_refusal_line(entry, "not drawn", ""), piece);
                                   });
    ArtPiece piece;
    std::string error;
    if (!read_art_file(request.file, piece, error, &ExportStopSignal))
        return {2, "vistrel: cannot show " + quoted(request.file) + ": " + error};
    return write_picture(request, "vistrel: the picture is ", piece);
}
