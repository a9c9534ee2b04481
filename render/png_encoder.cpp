#include "png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <utility>
#include <vector>

namespace {

// Deflate settings for text-mode pictures. Rows repeat within a glyph's 16 lines and a
// row of cells repeats its neighbours', which LZ77 finds unfiltered in its 32 KiB
// window; prediction filters only spread a glyph's edges over more bytes in a palette
// picture (measured: a third larger with Up or adaptive filters). Level 6: 9 takes
// three times as long for at most 3 % less, 5 saves a fifth of the time for 3 % more.
constexpr int CompressionLevel = 6;
constexpr int CompressionMemLevel = 9;
constexpr std::size_t CompressionBufferBytes = 256 * 1024; // fewer, longer IDAT chunks

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

int bit_depth_for(int colours)
{
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Colour to palette index through a small open-addressed table, behind the last two
// colours looked up: a glyph's pixels alternate between its cell's two colours, so
// those answer nearly every pixel.
struct ColourIndex {
    static constexpr std::size_t Slots = 1024;
    static constexpr std::uint32_t Taken = 0x01000000;
    std::array<std::uint32_t, Slots> keys{}; // colour | Taken
    std::array<std::uint8_t, Slots> indexes{};
    std::array<std::uint32_t, 2> recent{Taken, Taken}; // never a drawn colour at first
    std::array<std::uint8_t, 2> recent_index{};

    static std::size_t slot_of(std::uint32_t rgb) { return (rgb * 2654435761U) >> 22; }

    void add(std::uint32_t rgb, std::uint8_t index)
    {
        std::size_t slot = slot_of(rgb);
        while (keys[slot] != 0 && keys[slot] != (rgb | Taken)) slot = (slot + 1) % Slots;
        keys[slot] = rgb | Taken;
        indexes[slot] = index;
    }

    std::uint8_t find(std::uint32_t rgb)
    {
        if (rgb == recent[0]) return recent_index[0];
        if (rgb == recent[1]) {
            std::swap(recent[0], recent[1]);
            std::swap(recent_index[0], recent_index[1]);
            return recent_index[0];
        }
        std::size_t slot = slot_of(rgb);
        std::uint8_t index = 0; // a colour missing from the palette
        while (keys[slot] != 0) {
            if (keys[slot] == (rgb | Taken)) {
                index = indexes[slot];
                break;
            }
            slot = (slot + 1) % Slots;
        }
        recent[1] = recent[0];
        recent_index[1] = recent_index[0];
        recent[0] = rgb;
        recent_index[0] = index;
        return index;
    }
};

template <int Depth>
void pack_indexed_row(const std::uint32_t* source, int width, ColourIndex& lookup, png_byte* row)
{
    constexpr int PerByte = 8 / Depth;
    const int whole = width / PerByte;
    for (int b = 0; b < whole; ++b, source += PerByte) {
        unsigned byte = 0;
        for (int k = 0; k < PerByte; ++k) byte = byte << Depth | lookup.find(source[k] & 0xFFFFFF);
        row[b] = static_cast<png_byte>(byte);
    }
    if (const int rest = width - whole * PerByte; rest > 0) {
        unsigned byte = 0;
        for (int k = 0; k < rest; ++k) byte = byte << Depth | lookup.find(source[k] & 0xFFFFFF);
        row[whole] = static_cast<png_byte>(byte << (Depth * (PerByte - rest)));
    }
}

void pack_row(const std::uint32_t* source, int width, int depth, ColourIndex& lookup, png_byte* row)
{
    switch (depth) {
    case 1: pack_indexed_row<1>(source, width, lookup, row); break;
    case 2: pack_indexed_row<2>(source, width, lookup, row); break;
    case 4: pack_indexed_row<4>(source, width, lookup, row); break;
    default: pack_indexed_row<8>(source, width, lookup, row); break;
    }
}

void pack_rgb_row(const std::uint32_t* source, int width, png_byte* row)
{
    for (int x = 0; x < width; ++x) {
        row[x * 3] = static_cast<png_byte>(source[x] >> 16);
        row[x * 3 + 1] = static_cast<png_byte>(source[x] >> 8);
        row[x * 3 + 2] = static_cast<png_byte>(source[x]);
    }
}

void set_header(PngWriter& writer, const PngPicture& picture, bool indexed, int depth)
{
    png_set_user_limits(writer.png, 0x7FFFFFFF, 0x7FFFFFFF); // a tall canvas is still one picture
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), indexed ? depth : 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        std::array<png_color, 256> entries{};
        for (int i = 0; i < picture.palette.count; ++i) {
            const std::uint32_t rgb = picture.palette.colours[static_cast<std::size_t>(i)];
            entries[static_cast<std::size_t>(i)] = png_color{
                static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
        }
        png_set_PLTE(writer.png, writer.info, entries.data(), picture.palette.count);
        png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_set_compression_level(writer.png, CompressionLevel);
    png_set_compression_mem_level(writer.png, CompressionMemLevel);
    png_set_compression_strategy(writer.png, Z_DEFAULT_STRATEGY);
    png_set_compression_buffer_size(writer.png, CompressionBufferBytes);
}

void write_to_sink(png_structp png, png_bytep data, png_size_t length)
{
    if (!(*static_cast<const PngSink*>(png_get_io_ptr(png)))(data, length)) png_error(png, "write failed");
}

void flush_nothing(png_structp) {}

// libpng's own messages stay off standard error: the caller reports the failure in a
// line of its own.
[[noreturn]] void jump_back(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore_warning(png_structp, png_const_charp) {}

// Runs under write_rows's setjmp: libpng's errors jump back out of it, so nothing with
// a destructor lives in this frame.
PngResult write_picture(PngWriter& writer, const PngPicture& picture, const PngBandDrawer& draw, const PngSink& sink,
                        const volatile std::sig_atomic_t* stop, ColourIndex& lookup, PixelCanvas& pixels,
                        std::vector<png_byte>& row)
{
    const bool indexed = picture.palette.count > 0 && !picture.palette.overflow;
    const int depth = bit_depth_for(picture.palette.count);
    png_set_write_fn(writer.png, const_cast<PngSink*>(&sink), write_to_sink, flush_nothing);
    set_header(writer, picture, indexed, depth);
    png_write_info(writer.png, writer.info);
    for (int band = 0; band < picture.bands; ++band) {
        if (stop != nullptr && *stop != 0) return PngResult::stopped;
        draw(band, pixels);
        for (int y = 0; y < pixels.height; ++y) {
            const std::uint32_t* source =
                &pixels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)];
            if (indexed)
                pack_row(source, picture.width, depth, lookup, row.data());
            else
                pack_rgb_row(source, picture.width, row.data());
            png_write_row(writer.png, row.data());
        }
    }
    png_write_end(writer.png, nullptr);
    return PngResult::written;
}

// libpng reports its errors by a jump back here. The frame holds no local the jump could
// leave indeterminate: the picture's locals live in write_picture, below it.
PngResult write_rows(PngWriter& writer, const PngPicture& picture, const PngBandDrawer& draw, const PngSink& sink,
                     const volatile std::sig_atomic_t* stop, ColourIndex& lookup, PixelCanvas& pixels,
                     std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(writer.png))) return PngResult::failed;
    return write_picture(writer, picture, draw, sink, stop, lookup, pixels, row);
}

} // namespace

void add_png_colour(PngPalette& palette, std::uint32_t rgb)
{
    rgb &= 0xFFFFFF;
    for (int i = 0; i < palette.count; ++i)
        if (palette.colours[static_cast<std::size_t>(i)] == rgb) return;
    if (palette.count == static_cast<int>(palette.colours.size())) {
        palette.overflow = true;
        return;
    }
    palette.colours[static_cast<std::size_t>(palette.count++)] = rgb;
}

PngResult encode_png(const PngPicture& picture, const PngBandDrawer& draw, const PngSink& sink,
                     const volatile std::sig_atomic_t* stop)
{
    if (picture.width <= 0 || picture.height <= 0) return PngResult::failed;
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_back, ignore_warning);
    writer.info = writer.png != nullptr ? png_create_info_struct(writer.png) : nullptr;
    if (writer.info == nullptr) return PngResult::failed;
    ColourIndex lookup;
    for (int i = 0; i < picture.palette.count; ++i)
        lookup.add(picture.palette.colours[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(i));
    PixelCanvas pixels;
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
    return write_rows(writer, picture, draw, sink, stop, lookup, pixels, row);
}

PngPalette pixel_colours(const PixelCanvas& picture)
{
    PngPalette palette;
    std::uint32_t last = 0xFFFFFFFF;
    for (const std::uint32_t pixel : picture.pixels)
        if (pixel != last && !palette.overflow) add_png_colour(palette, last = pixel);
    return palette;
}

std::string png_bytes(const PixelCanvas& picture)
{
    std::string out;
    const PngSink sink = [&](const std::uint8_t* bytes, std::size_t count) {
        out.append(reinterpret_cast<const char*>(bytes), count);
        return true;
    };
    const PngPicture whole{picture.width, picture.height, 1, pixel_colours(picture)};
    if (encode_png(
            whole, [&](int, PixelCanvas& pixels) { pixels = picture; }, sink) != PngResult::written)
        return {};
    return out;
}
