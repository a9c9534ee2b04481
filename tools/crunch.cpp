/*
 * Turns a text page into a byte stream in which values below 32 act as commands. Each row is cut
 * to its written length and split into groups of equal cells; a group's attribute changes go out
 * before its characters. The encoder's attribute starts at 0 and carries over from row to row.
 */
#include "crunch.h"

namespace {

constexpr TextCell Unwritten{32, 0};

struct Encoder {
    std::vector<std::uint8_t> out;
    std::uint8_t attribute = 0;

    // Emits only the parts that differ: from 0x00 to 0x9E it writes 14, 17 and 27. Code 27 marks a
    // change of the top bit in either direction.
    void set_attribute(std::uint8_t wanted)
    {
        if ((wanted & 0x0F) != (attribute & 0x0F)) out.push_back(wanted & 0x0F);
        if ((wanted & 0x70) != (attribute & 0x70)) out.push_back(static_cast<std::uint8_t>(16 + ((wanted >> 4) & 7)));
        if ((wanted & 0x80) != (attribute & 0x80)) out.push_back(27);
        attribute = wanted;
    }

    // A run of count (1-256) equal cells in the current attribute.
    void put_run(std::uint8_t character, int count)
    {
        if (character == 32 && count >= 2) {
            out.insert(out.end(), {25, static_cast<std::uint8_t>(count - 1)});
        } else if (character < 32 || count >= 4) {
            // A character below 32 would read as a command, so even a single one goes behind 26.
            // For others this three-byte form is shorter only from four cells up.
            out.insert(out.end(), {26, static_cast<std::uint8_t>(count - 1), character});
        } else {
            out.insert(out.end(), static_cast<std::size_t>(count), character);
        }
    }
};

int written_length(const TextPage& page, int row)
{
    int length = ScreenColumns;
    while (length > 0 && page[row * ScreenColumns + length - 1] == Unwritten) --length;
    return length;
}

} // namespace

std::vector<std::uint8_t> crunch(const TextPage& page)
{
    int last_row = ScreenRows - 1;
    while (last_row >= 0 && written_length(page, last_row) == 0) --last_row;

    Encoder encoder;
    for (int row = 0; row <= last_row; ++row) {
        if (row > 0) encoder.out.push_back(24);
        const int length = written_length(page, row);
        const TextCell* cells = &page[row * ScreenColumns];
        for (int column = 0; column < length;) {
            int count = 1;
            while (column + count < length && count < 256 && cells[column + count] == cells[column]) ++count;
            encoder.set_attribute(cells[column].attribute);
            encoder.put_run(cells[column].character, count);
            column += count;
        }
    }
    return encoder.out;
}
