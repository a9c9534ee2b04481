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
    output.buffer.reserve(OutputBytes + 8192);
    const PngSink sink = [&](const std::uint8_t* bytes, std::size_t count) {
        output.buffer.insert(output.buffer.end(), bytes, bytes + count);
        return output.buffer.size() < OutputBytes || flush_output(output);
    };
    const PngResult result = encode_png(picture, draw, sink, stop);
    if (result == PngResult::written && flush_output(output)) return true;
    errno = result == PngResult::stopped ? EINTR : output.error != 0 ? output.error : EIO;
    return false;
}

// The colours cells are drawn in: each cell's foreground and background (the
// background's bit 3 with iCE colours only), whether its ink shows or not.
PngPalette text_cell_colours(std::span<const TextCell> cells, const Palette& registers, const VgaLook& look)
{
    std::array<bool, 16> used{};
    const int background_mask = look.ice_colours ? 15 : 7;
    for (const TextCell& cell : cells) {
        used[static_cast<std::size_t>(cell.attribute & 15)] = true;
        used[static_cast<std::size_t>((cell.attribute >> 4) & background_mask)] = true;
    }
    PngPalette palette;
    for (int colour = 0; colour < 16; ++colour)
        if (used[static_cast<std::size_t>(colour)])
            add_png_colour(palette, dac_colour(registers, AttributeRegister[static_cast<std::size_t>(colour)]));
    return palette;
}

bool write_bands(const std::string& path, const PngPicture& picture, const PngBandDrawer& draw,
                 const volatile std::sig_atomic_t* stop, std::string& error)
{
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
    const PngPicture picture{canvas.width, canvas.height, 1, pixel_colours(canvas)};
    return write_bands(path, picture, [&](int, PixelCanvas& pixels) { pixels = canvas; }, nullptr, error);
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
    const PngPicture picture{columns * look.cell_width, rows * VgaCellHeight, bands,
                             text_cell_colours(cells, registers, look)};
    return write_bands(path, picture, draw, stop, error);
}
