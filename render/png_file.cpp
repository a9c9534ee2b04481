#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "file_descriptor.h"
#include "file_status.h"
#include "new_file.h"

namespace {

// Rows of text drawn at a time.
constexpr int BandRows = 64;
// Bytes of encoded picture gathered before each write.
constexpr std::size_t OutputBytes = 1 << 16;

using BandDrawer = std::function<void(int band, PixelCanvas& pixels)>;

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

// Where libpng's bytes go: the new file's descriptor, through a buffer. error holds
// the errno value of a failed write, or EINTR when the picture was stopped.
struct PngOutput {
    int fd = -1;
    std::vector<png_byte> buffer;
    int error = 0;
};

bool flush_output(PngOutput& output)
{
    const std::string_view bytes(reinterpret_cast<const char*>(output.buffer.data()), output.buffer.size());
    output.buffer.clear();
    if (write_all(output.fd, bytes)) return true;
    output.error = errno;
    return false;
}

void write_to_output(png_structp png, png_bytep data, png_size_t length)
{
    auto& output = *static_cast<PngOutput*>(png_get_io_ptr(png));
    output.buffer.insert(output.buffer.end(), data, data + length);
    if (output.buffer.size() >= OutputBytes && !flush_output(output)) png_error(png, "write failed");
}

void flush_nothing(png_structp) {}

// Writes the picture; libpng reports its errors by a jump back here, so nothing with a
// destructor lives in this frame past the setjmp. Between bands a set stop flag ends
// the picture unfinished.
bool write_picture(PngOutput& output, PngWriter& writer, int width, int height, int bands, const BandDrawer& draw,
                   const volatile std::sig_atomic_t* stop, PixelCanvas& pixels, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(writer.png))) return false;
    png_set_write_fn(writer.png, &output, write_to_output, flush_nothing);
    png_set_user_limits(writer.png, 0x7FFFFFFF, 0x7FFFFFFF); // a tall canvas is still one picture
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    for (int band = 0; band < bands; ++band) {
        if (stop != nullptr && *stop != 0) {
            output.error = EINTR;
            return false;
        }
        draw(band, pixels);
        for (int y = 0; y < pixels.height; ++y) {
            const std::uint32_t* source = &pixels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
            for (int x = 0; x < width; ++x) {
                row[static_cast<std::size_t>(x * 3)] = static_cast<png_byte>(source[x] >> 16);
                row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<png_byte>(source[x] >> 8);
                row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<png_byte>(source[x]);
            }
            png_write_row(writer.png, row.data());
        }
    }
    png_write_end(writer.png, nullptr);
    return flush_output(output);
}

// The encoded picture into the new file's descriptor; false with errno set.
bool encode_picture(int fd, int width, int height, int bands, const BandDrawer& draw,
                    const volatile std::sig_atomic_t* stop)
{
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    writer.info = writer.png != nullptr ? png_create_info_struct(writer.png) : nullptr;
    if (writer.info == nullptr) {
        errno = ENOMEM;
        return false;
    }
    PngOutput output;
    output.fd = fd;
    output.buffer.reserve(OutputBytes + 8192);
    PixelCanvas pixels;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (write_picture(output, writer, width, height, bands, draw, stop, pixels, row)) return true;
    errno = output.error != 0 ? output.error : EIO;
    return false;
}

bool write_bands(const std::string& path, int width, int height, int bands, const BandDrawer& draw,
                 const volatile std::sig_atomic_t* stop, std::string& error)
{
    if (width <= 0 || height <= 0) {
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
    const NewFileResult result = write_new_file(path, 0666, Placing::replacing, [&](int fd) {
        return encode_picture(fd, width, height, bands, draw, stop);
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
    return write_bands(
        path, canvas.width, canvas.height, 1, [&](int, PixelCanvas& pixels) { pixels = canvas; }, nullptr, error);
}

bool write_text_png(const std::string& path, std::span<const TextCell> cells, int columns, const Palette& registers,
                    const VgaLook& look, std::string& error, const volatile std::sig_atomic_t* stop)
{
    const int rows = columns > 0 ? static_cast<int>(cells.size() / static_cast<std::size_t>(columns)) : 0;
    const int bands = (rows + BandRows - 1) / BandRows;
    const auto draw = [&](int band, PixelCanvas& pixels) {
        const auto first = static_cast<std::size_t>(band) * BandRows * static_cast<std::size_t>(columns);
        const auto count = static_cast<std::size_t>(std::min(BandRows, rows - band * BandRows) * columns);
        draw_text_cells(cells.subspan(first, count), columns, registers, look, pixels);
    };
    return write_bands(path, columns * look.cell_width, rows * VgaCellHeight, bands, draw, stop, error);
}
