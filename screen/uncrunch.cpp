/*
 * Expands a crunched byte sequence into cells in one pass: bytes from 32 up are glyphs, lower ones
 * are commands that change the attribute, start a row or repeat a character. A Decoder carries the
 * write position and attribute from byte to byte. The show functions aim that pass at the shared
 * Screen.Page.
 */
#include "uncrunch.h"

namespace {

struct Decoder {
    TextPage& page;
    int cell;
    std::uint8_t attribute = 0;

    void put(std::uint8_t character)
    {
        // The position advances even off the page, so later glyphs keep their places: from a start
        // of -80 the first 80 are dropped and the next lands in cell 0.
        if (cell >= 0 && cell < PageCells) page[cell] = TextCell{character, attribute};
        ++cell;
    }
};

} // namespace

void uncrunch(std::span<const std::uint8_t> bytes, TextPage& page, int destination_cell)
{
    Decoder decoder{page, destination_cell};
    int line_start = destination_cell;
    std::size_t pos = 0;
    const std::size_t length = bytes.size();
    while (pos < length) {
        const std::uint8_t code = bytes[pos++];
        if (code >= 32) {
            decoder.put(code);
        } else if (code <= 15) { // foreground
            decoder.attribute = static_cast<std::uint8_t>((decoder.attribute & 0xF0) | code);
        } else if (code <= 23) { // background
            // The mask keeps blink and foreground: code 20 turns 0x87 into 0xC7.
            decoder.attribute = static_cast<std::uint8_t>((decoder.attribute & 0x8F) | ((code - 16) << 4));
        } else if (code == 24) { // new line: one row below the line start, however full the row was
            line_start += ScreenColumns;
            decoder.cell = line_start;
        } else if (code == 25) { // n + 1 spaces
            if (pos >= length) return;
            const int count = bytes[pos++] + 1;
            for (int i = 0; i < count; ++i) decoder.put(32);
        } else if (code == 26) { // n + 1 copies of a character
            // Both operands must be there: 26, 4, 65 writes five As.
            if (pos + 1 >= length) return;
            const int count = bytes[pos++] + 1;
            const std::uint8_t character = bytes[pos++];
            for (int i = 0; i < count; ++i) decoder.put(character);
        } else if (code == 27) { // blink toggle
            decoder.attribute ^= 0x80;
        }
        // 28-31 have no effect
    }
}

void show_image(const CrunchedImage& image) { uncrunch(image.bytes, Screen.Page); }

void show_image_cleared(const CrunchedImage& image)
{
    clear_screen();
    show_image(image);
}
