/*
 * Turns a picture of character cells into the bytes of several text-art formats and makes the
 * sample pictures to feed them. A writer builds its whole file in memory and returns it as a
 * string; what the picture lacks in palette or font comes from the VGA's defaults. The compressing
 * writers measure repeats within a single row through one shared helper, and cells and colours are
 * looked up by row and column without bounds checks. `append_sauce` extends a finished file in
 * place, so it has to come after the last byte of the art.
 */
#include "art_writers.h"

#include <algorithm>

#include "vga_font.h"

namespace {

// Low byte first: 160 goes out as A0 00.
void put16(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// High byte first, the opposite of `put16`: 80 goes out as 00 00 00 50. Only the TundraDraw writer
// uses it.
void put32_big(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void put_cell(std::string& out, const TextCell& cell)
{
    out += static_cast<char>(cell.character);
    out += static_cast<char>(cell.attribute);
}

// The picture's 16 colours as 6-bit components, or the VGA's.
std::vector<std::uint8_t> sixteen_colours(const ArtPicture& picture)
{
    // Only a palette of exactly 48 bytes (16 colours of 3 components) counts; with another size
    // the VGA's colours stand in.
    if (picture.palette.size() == 48) return picture.palette;
    const Palette registers = vga_default_palette();
    std::vector<std::uint8_t> colours;
    // The default palette is ordered by register, the result by attribute colour, so each colour
    // is fetched through its register number.
    for (const int reg : AttributeRegister)
        for (int k = 0; k < 3; ++k) colours.push_back(registers[static_cast<std::size_t>(reg * 3 + k)]);
    return colours;
}

// The picture's 8 x 16 font of 256 glyphs, or the VGA's.
std::string font_8x16(const ArtPicture& picture)
{
    // A longer font is cut to its first 256 glyphs: of 512 glyphs (8192 bytes) the first 4096
    // bytes go out. A font of another height is replaced as a whole by the VGA's.
    if (picture.font_height == 16 && picture.font.size() >= 256 * 16)
        return std::string(picture.font.begin(), picture.font.begin() + 256 * 16);
    std::string font;
    for (const VgaGlyph& glyph : VgaGlyphs) font.append(glyph.begin(), glyph.end());
    return font;
}

// Packs a colour as 0xRRGGBB. Adding 31 before dividing by 63 rounds to the nearest value: 32
// gives (8160 + 31) / 63 = 130 where plain division would give 129, and 63 gives exactly 255.
std::uint32_t six_bit_colour(const std::vector<std::uint8_t>& colours, int index)
{
    const auto scale = [&](int k) {
        return static_cast<std::uint32_t>((colours[static_cast<std::size_t>(index * 3 + k)] & 63) * 255 + 31) / 63;
    };
    return scale(0) << 16 | scale(1) << 8 | scale(2);
}

bool same_cell(const TextCell& a, const TextCell& b) { return a == b; }

// The length of the run of cells from `column` on (at most `limit`) for which `same`
// holds against the first.
template <typename Same>
int run_length(const ArtPicture& picture, int row, int column, int limit, Same same)
{
    // Later cells are compared with this first one, not with their neighbour. The result is at
    // least 1 and never crosses the end of the row, so `column` must lie inside it.
    const TextCell& first = picture_cell(picture, row, column);
    int length = 1;
    while (column + length < picture.columns && length < limit &&
           same(first, picture_cell(picture, row, column + length)))
        ++length;
    return length;
}

// One row in XBin's compression: runs of up to 64 cells, each of one kind: literal
// pairs, one glyph with attributes, one attribute with glyphs, or one repeated pair.
void compress_xbin_row(const ArtPicture& picture, int row, std::string& out)
{
    const auto same_glyph = [](const TextCell& a, const TextCell& b) { return a.character == b.character; };
    const auto same_attribute = [](const TextCell& a, const TextCell& b) { return a.attribute == b.attribute; };
    int column = 0;
    while (column < picture.columns) {
        // The three runs are measured from the same cell and the cheapest kind is tried first: a
        // repeated pair takes 3 bytes whatever its length. A run sharing only a glyph or an
        // attribute has to reach 3 cells, where it takes 5 bytes against 7 as literals.
        const int pairs = run_length(picture, row, column, 64, same_cell);
        const int glyphs = run_length(picture, row, column, 64, same_glyph);
        const int attributes = run_length(picture, row, column, 64, same_attribute);
        int kind = 0;
        int count = 1;
        if (pairs >= 2) {
            kind = 3;
            count = pairs;
        } else if (glyphs >= 3) {
            kind = 1;
            count = glyphs;
        } else if (attributes >= 3) {
            kind = 2;
            count = attributes;
        } else {
            // A literal run grows until the next cell starts a repeated pair, which is then left
            // for a run of its own. Cells sharing only a glyph or only an attribute do not stop
            // it.
            while (column + count < picture.columns && count < 64 &&
                   run_length(picture, row, column + count, 3, same_cell) < 2)
                ++count;
        }
        // The kind takes the top two bits and the count less one the lower six, which is why runs
        // stop at 64. Ten equal cells give 3 << 6 | 9 = C9.
        out += static_cast<char>(kind << 6 | (count - 1));
        const TextCell& first = picture_cell(picture, row, column);
        if (kind == 3) put_cell(out, first);
        if (kind == 1) out += static_cast<char>(first.character);
        if (kind == 2) out += static_cast<char>(first.attribute);
        // The half that is shared went out once above, so kind 1 adds only attributes here, kind 2
        // only glyphs and kind 0 both.
        for (int k = 0; k < count && kind != 3; ++k) {
            const TextCell& cell = picture_cell(picture, row, column + k);
            if (kind != 1) out += static_cast<char>(cell.character);
            if (kind != 2) out += static_cast<char>(cell.attribute);
        }
        column += count;
    }
}

// The foreground does not matter, since a space shows none of it, and neither does bit 7: a space
// with attribute 87 counts as blank too.
bool blank_black(const TextCell& cell) { return cell.character == ' ' && (cell.attribute & 0x70) == 0; }

// The columns of a row up to its last cell that is not blank on black.
int used_columns(const ArtPicture& picture, int row)
{
    int used = picture.columns;
    while (used > 0 && blank_black(picture_cell(picture, row, used - 1))) --used;
    return used;
}

const char HexDigits[] = "0123456789ABCDEF";

} // namespace

const TextCell& picture_cell(const ArtPicture& picture, int row, int column)
{
    return picture.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) +
                         static_cast<std::size_t>(column)];
}

// A 24-bit colour given for the cell wins over its attribute. The list may be empty or shorter
// than the picture; cells past its end fall back to the 16 colours.
std::uint32_t picture_foreground(const ArtPicture& picture, int row, int column)
{
    const std::size_t at =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) + static_cast<std::size_t>(column);
    if (at < picture.foreground.size()) return picture.foreground[at];
    return six_bit_colour(sixteen_colours(picture), picture.cells[at].attribute & 15);
}

std::uint32_t picture_background(const ArtPicture& picture, int row, int column)
{
    const std::size_t at =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) + static_cast<std::size_t>(column);
    if (at < picture.background.size()) return picture.background[at];
    // Three bits only: bit 7 of the attribute is not taken as part of the background colour here.
    return six_bit_colour(sixteen_colours(picture), (picture.cells[at].attribute >> 4) & 7);
}

// Neither width nor height is written, so a reader has to learn the width elsewhere.
std::string bin_bytes(const ArtPicture& picture)
{
    std::string out;
    for (const TextCell& cell : picture.cells) put_cell(out, cell);
    return out;
}

std::string xbin_bytes(const ArtPicture& picture, const XbinOptions& options)
{
    const bool has_palette = picture.palette.size() == 48;
    // The glyph count follows from the font's size: 4096 bytes at height 16 make 256 glyphs.
    // Height 0 means no font and must not reach the division.
    const int glyphs = picture.font_height > 0 ? static_cast<int>(picture.font.size()) / picture.font_height : 0;
    const bool has_font = glyphs == 256 || glyphs == 512;
    std::string out = "XBIN\x1A";
    put16(out, picture.columns);
    put16(out, picture.rows);
    out += static_cast<char>(has_font ? picture.font_height : 16);
    // Palette, font, compression and non-blink with 256 glyphs give 1 + 2 + 4 + 8 = 15; 512 glyphs
    // add 16. The bits must agree with the blocks that follow, because a reader finds the cells by
    // them.
    out += static_cast<char>((has_palette ? 1 : 0) | (has_font ? 2 : 0) | (options.compressed ? 4 : 0) |
                             (options.non_blink ? 8 : 0) | (glyphs == 512 ? 16 : 0));
    if (has_palette) out.append(picture.palette.begin(), picture.palette.end());
    if (has_font) out.append(picture.font.begin(), picture.font.end());
    if (!options.compressed) return out + bin_bytes(picture);
    for (int row = 0; row < picture.rows; ++row) compress_xbin_row(picture, row, out);
    return out;
}

std::string adf_bytes(const ArtPicture& picture)
{
    std::string out(1, '\x01');
    Palette registers = vga_default_palette();
    const std::vector<std::uint8_t> colours = sixteen_colours(picture);
    // The format stores the full register palette, so the 16 colours go to the registers the
    // attributes select and the other registers keep their VGA values.
    for (int colour = 0; colour < 16; ++colour)
        for (int k = 0; k < 3; ++k)
            registers[static_cast<std::size_t>(AttributeRegister[static_cast<std::size_t>(colour)] * 3 + k)] =
                colours[static_cast<std::size_t>(colour * 3 + k)];
    out.append(registers.begin(), registers.end());
    out += font_8x16(picture);
    return out + bin_bytes(picture);
}

std::string idf_bytes(const ArtPicture& picture)
{
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the 1
    // would become part of the escape.
    std::string out = "\x04"
                      "1.4";
    put16(out, 0);
    put16(out, 0);
    put16(out, picture.columns - 1);
    put16(out, picture.rows - 1);
    for (int row = 0; row < picture.rows; ++row)
        for (int column = 0; column < picture.columns;) {
            const TextCell& cell = picture_cell(picture, row, column);
            // The limit is the largest count the 16-bit field holds.
            const int run = run_length(picture, row, column, 0xFFFF, same_cell);
            // A run, and the pair 01 00 itself, which would read as a run's mark.
            if (run >= 3 || (cell.character == 1 && cell.attribute == 0)) {
                out += "\x01";
                // Added as a character, since a string literal holding only a zero byte would
                // append nothing. Five cells 41 07 become 01 00 05 00 41 07, and a single 01 00
                // becomes 01 00 01 00 01 00.
                out += '\0';
                put16(out, run);
            }
            put_cell(out, cell);
            // Two equal cells are below the run's minimum and go out one at a time.
            column += run >= 3 || (cell.character == 1 && cell.attribute == 0) ? run : 1;
        }
    out += font_8x16(picture);
    const std::vector<std::uint8_t> colours = sixteen_colours(picture);
    out.append(colours.begin(), colours.end());
    return out;
}

std::string tnd_bytes(const ArtPicture& picture, int skip)
{
    std::string out = "\x18TUNDRA24";
    // Above any 24-bit colour, so the first cell written carries both of its colours.
    std::uint32_t foreground = 0xFFFFFFFF;
    std::uint32_t background = 0xFFFFFFFF;
    for (int row = 0; row < picture.rows; ++row) {
        // A row of 80 cells leads into the next by itself; a narrower one needs an explicit move
        // to the start of its row.
        if (row > 0 && picture.columns < 80) {
            out += '\x01';
            put32_big(out, static_cast<std::uint32_t>(row));
            put32_big(out, 0);
        }
        for (int column = 0; column < std::min(picture.columns, 80); ++column) {
            const TextCell& cell = picture_cell(picture, row, column);
            int blank = 0;
            // The background is checked as well as the attribute, because a 24-bit background can
            // colour a cell whose attribute says black.
            while (column + blank < std::min(picture.columns, 80) &&
                   blank_black(picture_cell(picture, row, column + blank)) &&
                   picture_background(picture, row, column + blank) == 0)
                ++blank;
            // More than `skip` blanks are replaced by a move to the column after them. `skip` must
            // not be negative: with no blanks the step below would then go backwards.
            if (blank > skip) {
                out += '\x01';
                put32_big(out, static_cast<std::uint32_t>(row));
                put32_big(out, static_cast<std::uint32_t>(column + blank));
                // One less than the blanks, as the loop adds the last one itself.
                column += blank - 1;
                continue;
            }
            const std::uint32_t fg = picture_foreground(picture, row, column);
            const std::uint32_t bg = picture_background(picture, row, column);
            // Glyphs 1, 2, 4 and 6 are commands: they go as the glyph of a colour command.
            const bool command_glyph =
                cell.character == 1 || cell.character == 2 || cell.character == 4 || cell.character == 6;
            if (fg != foreground || bg != background || command_glyph) {
                // 2 announces a new foreground, 4 a new background and 6 both. A command glyph
                // whose colours have not changed goes as 6 and repeats them, so that its byte is
                // read as a glyph.
                const int kind = (fg != foreground ? 2 : 0) | (bg != background ? 4 : 0);
                out += static_cast<char>(kind == 0 ? 6 : kind);
                out += static_cast<char>(cell.character);
                if (kind != 4) put32_big(out, fg);
                if (kind != 2) put32_big(out, bg);
                foreground = fg;
                background = bg;
            } else {
                out += static_cast<char>(cell.character);
            }
        }
    }
    return out;
}

std::string pcb_bytes(const ArtPicture& picture)
{
    std::string out = "@CLS@";
    // Matches no attribute, so the first cell written sets its colour. The value then carries over
    // from row to row, and 1F is written as @X1F.
    int attribute = -1;
    for (int row = 0; row < picture.rows; ++row) {
        const int used = used_columns(picture, row);
        for (int column = 0; column < used; ++column) {
            const TextCell& cell = picture_cell(picture, row, column);
            if (cell.attribute != attribute) {
                attribute = cell.attribute;
                out += "@X";
                out += HexDigits[attribute >> 4];
                out += HexDigits[attribute & 15];
            }
            out += static_cast<char>(cell.character);
        }
        // A row filled to column 80 wraps by itself, so a line break would leave an empty row. The
        // last row gets none.
        if (used < 80 && row + 1 < picture.rows) out += "\r\n";
    }
    return out;
}

std::string avt_bytes(const ArtPicture& picture)
{
    std::string out = "\x0C"; // clears the screen; the attribute is 3
    int attribute = 3;
    for (int row = 0; row < picture.rows; ++row) {
        const int used = used_columns(picture, row);
        for (int column = 0; column < used;) {
            const TextCell& cell = picture_cell(picture, row, column);
            if (cell.attribute != attribute) {
                // ^V^A sets the attribute without blink, ^V^B adds blink.
                if ((cell.attribute & 0x7F) != (attribute & 0x7F) || (attribute & 0x80) != 0) {
                    // This command also clears blink, so it is needed when the colours differ or
                    // blink must go off. From 07 to 87 only the blink command is sent; from 87 to
                    // 07 only this one.
                    out += "\x16\x01";
                    out += static_cast<char>(cell.attribute & 0x7F);
                }
                if ((cell.attribute & 0x80) != 0) out += "\x16\x02";
                attribute = cell.attribute;
            }
            const int run = std::min(run_length(picture, row, column, 255, same_cell), used - column);
            // A repeat carries any glyph, control bytes included.
            if (run >= 4 || cell.character < 32) {
                // The count is one byte, hence the limit of 255 above. A control byte goes this
                // way even when single: glyph 0C becomes 19 0C 01.
                out += '\x19';
                out += static_cast<char>(cell.character);
                out += static_cast<char>(run);
                column += run;
            } else {
                out += static_cast<char>(cell.character);
                ++column;
            }
        }
        if (used < 80 && row + 1 < picture.rows) out += "\r\n";
    }
    return out;
}

void append_sauce(std::string& bytes, const SauceFields& fields)
{
    const auto text = [](const std::string& value, std::size_t length, char pad) {
        // Cuts or pads to exactly `length`, since the record's fields are found by position.
        std::string field = value.substr(0, length);
        field.resize(length, pad);
        return field;
    };
    // Taken before anything is appended, so the size recorded is that of the art alone.
    const auto file_size = static_cast<std::uint32_t>(bytes.size());
    bytes += '\x1A';
    if (!fields.comments.empty()) {
        bytes += "COMNT";
        for (const std::string& line : fields.comments) bytes += text(line, 64, ' ');
    }
    // From here the record is always 128 bytes, and readers look for it at the end of the file:
    // nothing may be appended afterwards.
    bytes += "SAUCE00";
    bytes += text(fields.title, 35, ' ') + text(fields.author, 20, ' ') + text(fields.group, 20, ' ');
    bytes += text(fields.date, 8, ' ');
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((file_size >> shift) & 0xFF);
    bytes += static_cast<char>(fields.data_type);
    bytes += static_cast<char>(fields.file_type);
    for (const int value : {fields.tinfo1, fields.tinfo2, fields.tinfo3, fields.tinfo4}) put16(bytes, value);
    // One byte, so the count holds for up to 255 comment lines.
    bytes += static_cast<char>(fields.comments.size());
    bytes += static_cast<char>(fields.flags);
    bytes += text(fields.font_name, 22, '\0');
}

// The same arguments always give the same picture. Adding, dropping or reordering calls of `next`
// changes every cell after that point.
ArtPicture sample_picture(int columns, int rows, std::uint32_t seed)
{
    static constexpr std::uint8_t Glyphs[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE, 'Z', 'o', 'l', ' ', ' '};
    ArtPicture picture;
    picture.columns = columns;
    picture.rows = rows;
    std::uint32_t state = seed * 2654435761U + 1;
    const auto next = [&](std::uint32_t range) {
        state = state * 1664525U + 1013904223U;
        // The lowest bits of such a generator repeat after short cycles, so they are dropped
        // before the remainder is taken.
        return (state >> 8) % range;
    };
    TextCell cell{' ', 7};
    int run = 0;
    for (int k = 0; k < columns * rows; ++k) {
        // An attribute is held for the drawn number of cells plus one, 1 to 12 in all, and may run
        // on into the next row.
        if (run-- <= 0) {
            cell.attribute = static_cast<std::uint8_t>(next(256));
            run = static_cast<int>(next(12));
        }
        // One time in four the glyph before is kept, which gives the compressing writers repeats
        // to find.
        if (next(4) != 0) cell.character = Glyphs[next(sizeof Glyphs)];
        picture.cells.push_back(cell);
    }
    return picture;
}
