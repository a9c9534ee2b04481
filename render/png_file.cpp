/*
 * Both public functions go through write_bands, which holds the temporary file, the libpng structs
 * and the buffers, and has write_picture pull the picture from a BandDrawer band by band, top to
 * bottom. The drawer refills the same canvas each time, so memory is bounded by the largest band;
 * for write_png the one band is the whole picture. Failure comes back as false with a text in
 * error, which success leaves untouched.
 */
#include "png_file.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Rows of text drawn at a time.
constexpr int BandRows = 64;

using BandDrawer = std::function<void(int band, PixelCanvas& pixels)>;

// Lives in write_bands, outside the frame libpng jumps back to, so the structs are freed after
// success, after a libpng error and when only the first of the two was created.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

// Writes the picture to the open file; libpng reports its errors by a jump back here,
// so nothing with a destructor lives in this frame past the setjmp.
bool write_picture(std::FILE* file, PngWriter& writer, int width, int height, int bands, const BandDrawer& draw,
                   PixelCanvas& pixels, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(writer.png))) return false;
    png_init_io(writer.png, file);
    // libpng's usual limit is a million pixels each way, which text rows of 16 pixels would reach
    // at 62500 rows.
    png_set_user_limits(writer.png, 0x7FFFFFFF, 0x7FFFFFFF); // a tall canvas is still one picture
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    for (int band = 0; band < bands; ++band) {
        draw(band, pixels);
        // The band heights must add up to the height in the header, and each band must be exactly
        // width pixels wide, since rows are found by stepping width.
        for (int y = 0; y < pixels.height; ++y) {
            const std::uint32_t* source = &pixels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
            for (int x = 0; x < width; ++x) {
                // Pixels hold red in bits 16-23, green in 8-15 and blue in 0-7: 0x00AA5500 becomes
                // the bytes AA 55 00.
                row[static_cast<std::size_t>(x * 3)] = static_cast<png_byte>(source[x] >> 16);
                row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<png_byte>(source[x] >> 8);
                row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<png_byte>(source[x]);
            }
            png_write_row(writer.png, row.data());
        }
    }
    png_write_end(writer.png, nullptr);
    return true;
}

bool write_bands(const std::string& path, int width, int height, int bands, const BandDrawer& draw, std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "nothing to draw";
        return false;
    }
    // The new picture takes the name's place by rename, which would put a regular file
    // where a FIFO, a device or a directory was (as root, even /dev/null).
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = "cannot write " + path + ": not a regular file";
        return false;
    }
    const std::size_t slash = path.rfind('/');
    // rename works only within one file system, so the temporary file goes into the target's own
    // directory: art/a.png gives art/.png-XXXXXX, and a bare a.png gives .png-XXXXXX in the
    // current one. mkstemp replaces the X's in place.
    std::string temporary = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".png-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    // The mask can be read only by setting it, hence the second call to put it back. mkstemp
    // creates files as 0600; with a mask of 022 the picture ends up 0644.
    const mode_t mask = umask(0); // the picture gets the permissions a new file would
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* file = fdopen(fd, "wb");
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    writer.info = writer.png != nullptr ? png_create_info_struct(writer.png) : nullptr;
    PixelCanvas pixels;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    bool written = file != nullptr && writer.info != nullptr &&
                   write_picture(file, writer, width, height, bands, draw, pixels, row);
    // written stands last so that the flush and sync run even after a failed picture. The data
    // must be on disk before the rename, or a crash could leave the name on an incomplete file.
    written = file != nullptr && std::fflush(file) == 0 && fsync(fd) == 0 && written;
    // fclose closes fd too, so fd is closed directly only when fdopen failed.
    if (file != nullptr ? std::fclose(file) != 0 : ::close(fd) != 0) written = false;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    std::remove(temporary.c_str());
    return false;
}

} // namespace

bool write_png(const std::string& path, const PixelCanvas& canvas, std::string& error)
{
    return write_bands(
        path, canvas.width, canvas.height, 1, [&](int, PixelCanvas& pixels) { pixels = canvas; }, error);
}

bool write_text_png(const std::string& path, std::span<const TextCell> cells, int columns, const Palette& registers,
                    const VgaLook& look, std::string& error)
{
    // Cells that do not fill a last row are left out. No columns or no full row gives a size of 0,
    // which write_bands refuses before drawing.
    const int rows = columns > 0 ? static_cast<int>(cells.size() / static_cast<std::size_t>(columns)) : 0;
    // Rounded up: 130 rows make (130 + 63) / 64 = 3 bands, of 64, 64 and 2 rows.
    const int bands = (rows + BandRows - 1) / BandRows;
    const auto draw = [&](int band, PixelCanvas& pixels) {
        const auto first = static_cast<std::size_t>(band) * BandRows * static_cast<std::size_t>(columns);
        const auto count = static_cast<std::size_t>(std::min(BandRows, rows - band * BandRows) * columns);
        draw_text_cells(cells.subspan(first, count), columns, registers, look, pixels);
    };
    return write_bands(path, columns * look.cell_width, rows * VgaCellHeight, bands, draw, error);
}
