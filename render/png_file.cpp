/*
 * Writes a text screen or a finished canvas to a PNG file. The public functions describe the
 * picture and how to draw a band of it, then meet in write_bands, which has write_new_file supply
 * a descriptor for encode_picture. There encode_png pulls bands from the drawer and pushes encoded
 * bytes through a buffer to the file. The palette is gathered before any drawing, because a PNG
 * stores it ahead of the pixels. Failures travel up as errno values and become messages in
 * write_bands.
 */
#include "png_file.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "file_descriptor.h"
#include "file_status.h"
#include "new_file.h"
#include "png_encoder.h"

namespace {

// Rows of text drawn at a time.
constexpr int BandRows = 64;
// Bytes of encoded picture gathered before each write.
constexpr std::size_t OutputBytes = 1 << 16;

// Where the encoded bytes go: the new file's descriptor, through a buffer. error holds
// the errno value of a failed write.
struct PngOutput {
    int fd = -1;
    std::vector<std::uint8_t> buffer;
    int error = 0;
};

bool flush_output(PngOutput& output)
{
    const std::string_view bytes(reinterpret_cast<const char*>(output.buffer.data()), output.buffer.size());
    output.buffer.clear();
    if (write_all(output.fd, bytes)) return true;
    // Saved at once, because later library calls may overwrite errno before encode_picture reports
    // it.
    output.error = errno;
    return false;
}

// The encoded picture into the new file's descriptor; false with errno set (EINTR when
// the picture was stopped).
bool encode_picture(int fd, const PngPicture& picture, const PngBandDrawer& draw,
                    const volatile std::sig_atomic_t* stop)
{
    PngOutput output;
    output.fd = fd;
    // The sink appends first and flushes afterwards, so the buffer overshoots OutputBytes; the
    // extra 8192 absorbs small pieces. A larger one, such as a long IDAT chunk, simply grows the
    // vector.
    output.buffer.reserve(OutputBytes + 8192);
    const PngSink sink = [&](const std::uint8_t* bytes, std::size_t count) {
        output.buffer.insert(output.buffer.end(), bytes, bytes + count);
        return output.buffer.size() < OutputBytes || flush_output(output);
    };
    const PngResult result = encode_png(picture, draw, sink, stop);
    // The last bytes, fewer than OutputBytes, are still in the buffer here, so the file is
    // complete only after this flush.
    if (result == PngResult::written && flush_output(output)) return true;
    // A stop comes first, then the errno of a failed write; EIO covers an encoder failure that
    // left no system error.
    errno = result == PngResult::stopped ? EINTR : output.error != 0 ? output.error : EIO;
    return false;
}

// The colours cells are drawn in: each cell's foreground and background (the
// background's bit 3 with iCE colours only), or its 24-bit colours, whether its ink
// shows or not.
PngPalette text_cell_colours(const TextPicture& picture)
{
    std::array<bool, 16> used{};
    // Without iCE colours the attribute's top bit means blinking, so attribute 0x9F has background
    // 9 & 7 = 1.
    const int background_mask = picture.look.ice_colours ? 15 : 7;
    // With 512 glyphs, attribute bit 3 selects the second half of the font and is no longer part
    // of the colour.
    const int foreground_mask = picture.look.font.Glyphs == 512 ? 7 : 15;
    PngPalette palette;
    const bool with_rgb = picture.rgb.size() == picture.cells.size();
    for (std::size_t i = 0; i < picture.cells.size(); ++i) {
        const TextCell cell = picture.cells[i];
        const CellRgb rgb = with_rgb ? picture.rgb[i] : CellRgb{};
        // After an overflow the palette goes unused, as the picture is written as RGB, so further
        // 24-bit colours need not be added.
        if ((rgb.foreground & RgbGiven) != 0 && !palette.overflow)
            add_png_colour(palette, rgb.foreground & 0xFFFFFF);
        else
            used[static_cast<std::size_t>(cell.attribute & foreground_mask)] = true;
        if ((rgb.background & RgbGiven) != 0 && !palette.overflow)
            add_png_colour(palette, rgb.background & 0xFFFFFF);
        else
            used[static_cast<std::size_t>((cell.attribute >> 4) & background_mask)] = true;
    }
    // The 16 register colours are marked in the loop above and added once here, which spares a
    // palette search for every cell.
    for (std::size_t colour = 0; colour < used.size(); ++colour)
        if (used[colour]) add_png_colour(palette, picture.colours[colour]);
    return palette;
}

bool write_bands(const std::string& path, const PngPicture& picture, const PngBandDrawer& draw,
                 const volatile std::sig_atomic_t* stop, std::string& error)
{
    // Refused before the file system is touched, so an existing file of that name survives.
    if (picture.width <= 0 || picture.height <= 0) {
        error = "nothing to draw";
        return false;
    }
    // The new picture takes the name's place by rename, which would put a regular file
    // where a FIFO, a device or a directory was (as root, even /dev/null).
    if (const FileStatus existing = status_of(path); existing.kind != FileStatus::none &&
                                                     existing.kind != FileStatus::regular) {
        error = "cannot write " + path + ": not a regular file";
        return false;
    }
    // The drawing happens inside this call, so a failed or stopped encoding comes back as
    // result.error.
    const NewFileResult result = write_new_file(path, 0666, Placing::replacing, [&](int fd) {
        return encode_picture(fd, picture, draw, stop);
    });
    if (result.outcome == NewFileResult::written) return true;
    if (result.outcome == NewFileResult::not_created)
        error = "cannot create " + path + ": " + std::strerror(result.error);
    else if (result.error == EINTR && stop != nullptr && *stop != 0)
        error = "stopped before " + path + " was written";
    else
        error = "cannot write " + path + ": " + std::strerror(result.error);
    return false;
}

} // namespace

bool write_png(const std::string& path, const PixelCanvas& canvas, std::string& error)
{
    // The whole canvas is a single band, and with no stop flag passed the encoding cannot be
    // stopped midway.
    const PngPicture picture{canvas.width, canvas.height, 1, pixel_colours(canvas)};
    return write_bands(path, picture, [&](int, PixelCanvas& pixels) { pixels = canvas; }, nullptr, error);
}

// Makes a full screen 4:3. For 720 pixels across and 400 scan lines it gives 540 / 400 = 1.35, so
// the 400 lines become 540 rows. The leading 0.75 keeps the division in floating point.
double stretch_of_crt(int cell_width, int scan_lines) { return 0.75 * ScreenColumns * cell_width / scan_lines; }

std::int64_t picture_height(const TextPicture& picture)
{
    // An incomplete last row of cells is dropped, and a column count of zero or less gives height
    // 0, which write_bands refuses.
    const std::int64_t rows = picture.columns > 0 ? static_cast<std::int64_t>(picture.cells.size()) / picture.columns : 0;
    return static_cast<std::int64_t>(static_cast<double>(rows * cell_height(picture.look)) * picture.stretch + 0.5);
}

bool write_text_png(const std::string& path, const TextPicture& picture, std::string& error,
                    const volatile std::sig_atomic_t* stop)
{
    const int columns = picture.columns;
    const int rows = columns > 0 ? static_cast<int>(picture.cells.size() / static_cast<std::size_t>(columns)) : 0;
    const std::int64_t height = picture_height(picture);
    // Tested in 64 bits, before the height is narrowed to the int that PngPicture holds.
    if (height > 0x7FFFFFFF) {
        error = "cannot write " + path + ": the picture is too tall";
        return false;
    }
    // Must stay the same test as in text_cell_colours, or cells would be drawn in colours the
    // palette lacks.
    const bool with_rgb = picture.rgb.size() == picture.cells.size();
    // The drawn pixel row a picture row shows, as a nearest-row stretch.
    const auto shown_row = [&](std::int64_t y) { return static_cast<int>(static_cast<double>(y) / picture.stretch); };
    PixelCanvas drawn;
    const auto draw = [&](int band, PixelCanvas& pixels) {
        const auto first = static_cast<std::size_t>(band) * BandRows * static_cast<std::size_t>(columns);
        // The last band may be short: 100 rows make (100 + 63) / 64 = 2 bands, of 64 and 36 rows.
        const auto count = static_cast<std::size_t>(std::min(BandRows, rows - band * BandRows) * columns);
        // An unstretched band is drawn straight into the encoder's canvas; a stretched one goes
        // through drawn first.
        PixelCanvas& target = picture.stretch == 1.0 ? pixels : drawn;
        draw_text_cells(picture.cells.subspan(first, count), columns, picture.colours, picture.look, target,
                        with_rgb ? picture.rgb.subspan(first, count) : std::span<const CellRgb>{});
        if (picture.stretch == 1.0) return;
        // The picture rows whose drawn rows this band holds.
        const int top = band * BandRows * cell_height(picture.look);
        // The product is only a first guess, and the loops settle on the first row whose drawn row
        // is in this band. At stretch 1.35 with 16-line cells, band 1 has top 1024 and guess 1382;
        // that shows row 1023, so y moves to 1383. Band 0 ends at 1382 by the same shown_row, so
        // bands neither overlap nor leave gaps.
        std::int64_t y = static_cast<std::int64_t>(static_cast<double>(top) * picture.stretch);
        while (y > 0 && shown_row(y - 1) >= top) --y;
        while (shown_row(y) < top) ++y;
        pixels.width = drawn.width;
        // The encoder hands in the same canvas for each band, so the previous band's rows must go;
        // it then writes as many rows as height counts here.
        pixels.height = 0;
        pixels.pixels.clear();
        const auto width = static_cast<std::ptrdiff_t>(drawn.width);
        // The test against height trims the last band to the rounded total, so the rows of all
        // bands add up to what the PNG header declares.
        for (; y < height && shown_row(y) < top + drawn.height; ++y, ++pixels.height) {
            const auto from = drawn.pixels.begin() + (shown_row(y) - top) * width;
            pixels.pixels.insert(pixels.pixels.end(), from, from + width);
        }
    };
    const PngPicture png{columns * picture.look.cell_width, static_cast<int>(height), (rows + BandRows - 1) / BandRows,
                         text_cell_colours(picture)};
    return write_bands(path, png, draw, stop, error);
}

bool write_text_png(const std::string& path, std::span<const TextCell> cells, int columns, const Palette& registers,
                    const VgaLook& look, std::string& error, const volatile std::sig_atomic_t* stop)
{
    // Leaves rgb and stretch at TextPicture's defaults.
    TextPicture picture;
    picture.cells = cells;
    picture.columns = columns;
    picture.colours = register_colours(registers);
    picture.look = look;
    return write_text_png(path, picture, error, stop);
}
