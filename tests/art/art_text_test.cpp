// vistrel --text: a canvas's lines fed to libvterm at every colour depth show the
// canvas's cells (glyphs, colours, blink, iCE backgrounds), trailing blanks left off;
// plain text has no sequence at all; a fixture's 16-colour text is a golden file; a
// binary writes glyphs alone, an empty file nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "art_load.h"
#include "art_text.h"
#include "terminal_renderer.h"
#include "golden_text.h"
#include "temp_directory.h"
#include "virtual_terminal.h"

namespace {

constexpr std::array<std::uint32_t, 16> VgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Attribute colour order (1 blue) to SGR order (1 red): bits 0 and 2 change places.
int sgr_index(int colour) { return (colour & 0xA) | ((colour & 1) << 2) | ((colour >> 2) & 1); }

void put(ArtCanvas& canvas, int row, int column, std::uint8_t character, std::uint8_t attribute)
{
    canvas.Cells[static_cast<std::size_t>(row * canvas.Columns + column)] = TextCell{character, attribute};
}

// Every foreground on every background, glyphs of every kind, blink, blanks at a
// row's end plain and coloured, an empty row, the blank glyphs 0 and 255, and cells
// of 24-bit colours (of the 256-colour cube, so that 256 colours show them exactly).
ArtCanvas colour_chart(bool ice)
{
    ArtCanvas canvas;
    canvas.Rows = 22;
    canvas.IceColours = ice;
    canvas.Cells.assign(static_cast<std::size_t>(canvas.Rows * canvas.Columns), TextCell{32, 7});
    constexpr std::array<std::uint8_t, 8> Glyphs = {0xDB, 'A', 0xB1, 0x01, 0x7F, 0xE1, 0xFB, 0xC5};
    for (int foreground = 0; foreground < 16; ++foreground)
        for (int background = 0; background < 16; ++background)
            put(canvas, foreground, background * 2, Glyphs[static_cast<std::size_t>(background % 8)],
                static_cast<std::uint8_t>(foreground | background << 4));
    put(canvas, 16, 0, 'B', 0x8E);
    put(canvas, 16, 1, 'b', 0x0E);
    for (int column = 0; column < 3; ++column) {
        put(canvas, 17, column, static_cast<std::uint8_t>('a' + column), 0x0A);
        put(canvas, 18, column, static_cast<std::uint8_t>('a' + column), 0x0A);
        put(canvas, 18, column + 3, ' ', 0x17);
    }
    put(canvas, 20, 0, 'a', 7);
    put(canvas, 20, 1, 0, 7);
    put(canvas, 20, 2, 255, 7);
    put(canvas, 20, 3, 'c', 7);
    const std::span<CellRgb> rgb = canvas_rgb_plane(canvas);
    for (int column = 0; column < 3; ++column) {
        put(canvas, 21, column, 'R', 0x6B); // the nearest of the 16: light cyan on brown
        rgb[canvas_index(canvas, 21, column)] = CellRgb{RgbGiven | 0x5F87AF, column == 2 ? 0 : RgbGiven | 0xD7AF00};
    }
    return canvas;
}

std::string text_of(const ArtCanvas& canvas, const TextColours& colours)
{
    const TextPens pens = text_pens(canvas, colours);
    std::string text;
    for (int row = 0; row < canvas.Rows; ++row) append_text_row(canvas, row, pens, text);
    return text;
}

// As a terminal's line discipline sends it on: each line feed a new line.
std::string as_typed(const std::string& text)
{
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

int shown_length(const ArtCanvas& canvas, int row)
{
    int length = canvas.Columns;
    while (length > 0) {
        const TextCell& cell = canvas_cell(canvas, row, length - 1);
        const bool blank = cell.character == 32 || cell.character == 0 || cell.character == 255;
        if (!blank || (cell.attribute & (canvas.IceColours ? 0xF0 : 0x70)) != 0) break;
        --length;
    }
    return length;
}

// The colour of an index of xterm's 256-colour palette from 16 on (a 6 x 6 x 6 cube,
// then 24 greys), which every terminal with 256 colours shares.
std::uint32_t xterm_colour(int index)
{
    constexpr std::array<std::uint32_t, 6> Levels = {0, 95, 135, 175, 215, 255};
    if (index >= 232) {
        const auto grey = static_cast<std::uint32_t>(8 + (index - 232) * 10);
        return grey << 16 | grey << 8 | grey;
    }
    const int cube = index - 16;
    return Levels[static_cast<std::size_t>(cube / 36)] << 16 | Levels[static_cast<std::size_t>(cube / 6 % 6)] << 8 |
           Levels[static_cast<std::size_t>(cube % 6)];
}

bool near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > 12 || difference < -12) return false;
    }
    return true;
}

// What libvterm shows is the canvas, at the depth's resolution.
void expect_cells(const ArtCanvas& canvas, const VirtualTerminal& terminal, ColourDepth depth)
{
    int mismatches = 0;
    for (int row = 0; row < canvas.Rows && mismatches < 5; ++row) {
        const int length = shown_length(canvas, row);
        for (int column = 0; column < canvas.Columns && mismatches < 5; ++column) {
            const VTermScreenCell shown = terminal.cell(column + 1, row + 1);
            if (column >= length) {
                if (!terminal.default_background(column + 1, row + 1)) {
                    ++mismatches;
                    ADD_FAILURE() << "row " << row << " column " << column << " is written";
                }
                continue;
            }
            const TextCell& cell = canvas_cell(canvas, row, column);
            const int foreground = cell.attribute & 15;
            const int background = (cell.attribute >> 4) & (canvas.IceColours ? 15 : 7);
            const VirtualTerminal::Indexed index = terminal.indexed(column + 1, row + 1);
            // The 24-bit colours where the depth has more than 16, else the attribute's.
            const CellRgb rgb = canvas_rgb(canvas, row, column);
            const bool rich = depth == ColourDepth::direct || depth == ColourDepth::palette_256;
            const std::uint32_t foreground_rgb =
                rich && (rgb.foreground & RgbGiven) != 0 ? rgb.foreground & 0xFFFFFF : VgaColours[foreground];
            const std::uint32_t background_rgb =
                rich && (rgb.background & RgbGiven) != 0 ? rgb.background & 0xFFFFFF : VgaColours[background];
            bool ok = shown.chars[0] == cp437_screen_glyph(cell.character) &&
                      shown.attrs.blink == ((cell.attribute & 0x80) != 0 && !canvas.IceColours);
            switch (depth) {
            case ColourDepth::direct:
                ok = ok && rgb_of(shown.fg) == foreground_rgb && rgb_of(shown.bg) == background_rgb;
                break;
            case ColourDepth::palette_256:
                ok = ok && index.foreground >= 16 && near(xterm_colour(index.foreground), foreground_rgb) &&
                     index.background >= 16 && near(xterm_colour(index.background), background_rgb);
                break;
            case ColourDepth::colours_16:
                ok = ok && index.foreground == sgr_index(foreground) && index.background == sgr_index(background);
                break;
            default: // eight: bright text is bold; a bright background comes out as one of the eight
                ok = ok && index.foreground == sgr_index(foreground & 7) && index.bold == (foreground >= 8) &&
                     (background < 8 ? index.background == sgr_index(background) : index.background < 8);
            }
            if (!ok) {
                ++mismatches;
                ADD_FAILURE() << "row " << row << " column " << column << ": attribute " << int(cell.attribute)
                              << " shows U+" << std::hex << shown.chars[0] << " fg " << rgb_of(shown.fg) << " bg "
                              << rgb_of(shown.bg);
            }
        }
    }
}

} // namespace

TEST(ArtText, LibvtermShowsTheCanvasAtEveryDepth)
{
    for (const bool ice : {false, true}) {
        const ArtCanvas canvas = colour_chart(ice);
        for (const ColourDepth depth :
             {ColourDepth::direct, ColourDepth::palette_256, ColourDepth::colours_16, ColourDepth::colours_8}) {
            SCOPED_TRACE(testing::Message() << "depth " << int(depth) << (ice ? " iCE" : ""));
            const std::string text = text_of(canvas, TextColours{false, depth});
            VirtualTerminal terminal(canvas.Columns, canvas.Rows + 1);
            terminal.write(as_typed(text));
            expect_cells(canvas, terminal, depth);
            // Each line stands alone: it starts from nothing and ends with the
            // attributes reset, so that a line shown by itself keeps its colours.
            std::size_t start = 0;
            for (int row = 0; row < canvas.Rows; ++row) {
                const std::size_t end = text.find('\n', start);
                ASSERT_NE(end, std::string::npos);
                const std::string line = text.substr(start, end - start);
                if (shown_length(canvas, row) > 0) {
                    EXPECT_TRUE(line.starts_with("\x1b[0;")) << row;
                    EXPECT_TRUE(line.ends_with("\x1b[0m")) << row;
                } else {
                    EXPECT_EQ(line, "") << row;
                }
                start = end + 1;
            }
            EXPECT_EQ(start, text.size());
        }
    }
}

TEST(ArtText, PlainTextIsTheGlyphsAlone)
{
    const ArtCanvas canvas = colour_chart(false);
    const std::string text = text_of(canvas, TextColours{true, ColourDepth::direct});
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    std::string expected;
    for (int row = 0; row < canvas.Rows; ++row) {
        std::string line;
        for (int column = 0; column < canvas.Columns; ++column)
            line += glyph_utf8(canvas_cell(canvas, row, column).character);
        while (line.ends_with(' ')) line.pop_back(); // a coloured blank is a blank too
        expected += line + '\n';
    }
    EXPECT_EQ(text, expected);
}

TEST(ArtText, AFixtureMatchesItsGoldenText)
{
    ArtPiece piece;
    read_art_bytes("\x1b[1;33m\xDA\xC4\xC4\xBF \x1b[0;5;44mblink\x1b[0m\r\n"
                   "\x1b[1;33m\xC0\xC4\xC4\xD9\x1b[0m  \x1b[31mdim \x1b[1mbright\x1b[0m  \r\n"
                   "\r\n"
                   "\x1b[42m   \x1b[0m\r\n",
                   piece);
    expect_golden_text("art_text_16.txt", text_of(piece.Canvas, TextColours{false, ColourDepth::colours_16}));
}

// Whatever the file holds, the output is glyphs, line ends and (in colour) SGR
// sequences alone: no control byte of a binary reaches it. A file with nothing to show
// (empty, or blank lines alone) writes no line at all, as cat writes nothing of it.
TEST(ArtText, FilesThatAreNotArtWriteGlyphsAloneAndEmptyOnesNothing)
{
    const TempDirectory directory;
    std::string binary;
    for (int round = 0; round < 40; ++round)
        for (int k = 0; k < 256; ++k)
            if (const int byte = (k * 7 + round) & 0xFF; byte != 0x1A) // Ctrl-Z would end the text
                binary += static_cast<char>(byte);
    TempDirectory::write("binary.dat", binary);
    TempDirectory::write("empty.ans", "");
    TempDirectory::write("blank.ans", "\r\n  \r\n\r\n");
    TempDirectory::write("one.ans", "one\r\n");
    const auto text = [](const std::vector<std::string>& files, bool plain) {
        const int fd = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const ExportResult result = export_art_text(files, TextColours{plain, ColourDepth::colours_16}, fd);
        ::close(fd);
        EXPECT_EQ(result.status, 0) << result.message;
        return TempDirectory::read("out.txt");
    };
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "in colour");
        const std::string written = text({"binary.dat"}, plain);
        EXPECT_GT(written.size(), binary.size());
        std::size_t at = 0;
        while (at < written.size()) {
            const auto byte = static_cast<unsigned char>(written[at]);
            if (byte == 0x1B) { // an SGR sequence: ESC [ digits and semicolons m
                ASSERT_FALSE(plain) << "at byte " << at;
                const std::size_t end = written.find_first_not_of("0123456789;", at + 2);
                ASSERT_TRUE(written[at + 1] == '[' && end != std::string::npos && written[end] == 'm') << at;
                at = end + 1;
                continue;
            }
            ASSERT_TRUE(byte >= 0x20 || byte == '\n') << "byte " << int(byte) << " at " << at;
            ASSERT_NE(byte, 0x7F) << "at " << at;
            ++at;
        }
        EXPECT_EQ(written.find("\xC2\x80"), std::string::npos) << "no C1 control in UTF-8 either";
        const std::string one = text({"empty.ans", "blank.ans", "one.ans", "empty.ans"}, plain);
        EXPECT_TRUE(one.starts_with(plain ? "one" : "\x1b[")) << one;
        EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1) << one;
    }
}
