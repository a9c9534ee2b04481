#include "png_file.h"

#include "png_encoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Rows of text drawn at a time.
constexpr int BandRows = 64;

bool write_bands(const std::string& path, const PngPicture& picture, const PngBandDrawer& draw, std::string& error)
{
    if (picture.width <= 0 || picture.height <= 0) {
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
    std::string temporary = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".png-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    const mode_t mask = umask(0); // the picture gets the permissions a new file would
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* file = fdopen(fd, "wb");
    bool written = file != nullptr && encode_png(file, picture, draw);
    written = file != nullptr && std::fflush(file) == 0 && fsync(fd) == 0 && written;
    if (file != nullptr ? std::fclose(file) != 0 : ::close(fd) != 0) written = false;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    std::remove(temporary.c_str());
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

} // namespace

bool write_png(const std::string& path, const PixelCanvas& canvas, std::string& error)
{
    PngPicture picture{canvas.width, canvas.height, 1, {}};
    std::uint32_t last = 0xFFFFFFFF;
    for (const std::uint32_t pixel : canvas.pixels)
        if (pixel != last && !picture.palette.overflow) add_png_colour(picture.palette, last = pixel);
    return write_bands(path, picture, [&](int, PixelCanvas& pixels) { pixels = canvas; }, error);
}

bool write_text_png(const std::string& path, std::span<const TextCell> cells, int columns, const Palette& registers,
                    const VgaLook& look, std::string& error)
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
    return write_bands(path, picture, draw, error);
}
