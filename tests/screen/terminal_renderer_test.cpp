// The renderer's bytes go through libvterm, a real terminal emulator, and what it
// shows is compared with the page: glyphs, colours in every colour depth, blink, the
// cursor, which cells each incremental update wrote, and scrolled views. The Linux
// console's palette sequences, which libvterm ignores, are checked as bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "colour_depth.h"
#include "cp437.h"
#include "terminal_renderer.h"
#include "virtual_terminal.h"

namespace {

// The 16 attribute colours under the VGA default registers, as 24-bit colours.
constexpr std::array<std::uint32_t, 16> DefaultColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Every cell of the terminal's first columns shows the cell's glyph in its attribute's
// colours.
void expect_shows(const VirtualTerminal& terminal, const TextCell* cells, int columns,
                  const std::array<std::uint32_t, 16>& colours, int rows = ScreenRows)
{
    int mismatches = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns && mismatches < 5; ++column) {
            const TextCell& page = cells[(row - 1) * columns + column - 1];
            const VTermScreenCell shown = terminal.cell(column, row);
            const bool ok = shown.chars[0] == cp437_screen_glyph(page.character) && shown.width == 1 &&
                            rgb_of(shown.fg) == colours[page.attribute & 15] &&
                            rgb_of(shown.bg) == colours[(page.attribute >> 4) & 7] &&
                            shown.attrs.blink == ((page.attribute & 0x80) != 0);
            if (!ok) {
                ++mismatches;
                ADD_FAILURE() << "cell " << column << "," << row << ": character " << int(page.character)
                              << " attribute " << int(page.attribute) << " shows U+" << std::hex << shown.chars[0]
                              << " fg " << rgb_of(shown.fg) << " bg " << rgb_of(shown.bg) << " blink "
                              << shown.attrs.blink;
            }
        }
    }
}

void expect_shows(const VirtualTerminal& terminal, const ScreenState& screen, const std::array<std::uint32_t, 16>& colours)
{
    expect_shows(terminal, screen.Page.data(), ScreenColumns, colours);
}

// Bytes that could act on a terminal other than the renderer's own sequences (CSI,
// index, reverse index, the console palette's ESC ] P n rrggbb ESC backslash): C0 controls but
// ESC, any other escape, and C1 controls in UTF-8.
bool has_stray_controls(const std::string& out)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte == 0x1b) {
            const std::string_view rest = std::string_view(out).substr(i + 1);
            if (rest.starts_with('[') || rest.starts_with('D') || rest.starts_with('M')) continue;
            if (rest.size() >= 11 && rest.starts_with("]P") && rest.substr(2, 7).find_first_not_of("0123456789abcdef") ==
                                                                   std::string_view::npos &&
                rest.substr(9, 2) == "\x1b\\") {
                i += 11;
                continue;
            }
            return true;
        }
        if (byte < 0x20) return true;
        if (byte == 0x7f) return true;
        if (byte == 0xc2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xa0) return true;
    }
    return false;
}

std::string render(TerminalView& view, const ScreenState& screen, TerminalSize size = {},
                   ColourDepth depth = ColourDepth::direct)
{
    std::string out;
    render_screen(view, screen, size, depth, out);
    return out;
}

class TerminalRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every glyph 0-255 (escape, bell, backspace, line feed and CSI bytes among
        // them) under every attribute, blink included.
        for (int i = 0; i < PageCells; ++i)
            screen.Page[i] = TextCell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF)};
        screen.CursorColumn = 17;
        screen.CursorRow = 9;
    }

    void draw()
    {
        const std::string out = render(view, screen);
        EXPECT_FALSE(has_stray_controls(out));
        terminal.write(out);
    }

    ScreenState screen{};
    TerminalView view{};
    VirtualTerminal terminal;
};

TEST_F(TerminalRendererTest, FullPageShowsEveryGlyphAndColour)
{
    draw();
    expect_shows(terminal, screen, DefaultColours);
    EXPECT_TRUE(terminal.cursor_visible);
    EXPECT_EQ(terminal.cursor().col, 16);
    EXPECT_EQ(terminal.cursor().row, 8);
    EXPECT_EQ(terminal.bells, 0);
}

TEST_F(TerminalRendererTest, IncrementalUpdatesWriteOnlyChangedCells)
{
    draw();
    struct Step {
        const char* name;
        void (*change)(ScreenState&);
    };
    const Step steps[] = {
        {"one cell", [](ScreenState& s) { s.Page[100].character = 'x'; }},
        {"one attribute", [](ScreenState& s) { s.Page[1999].attribute = 0x1E; }},
        {"blink on and off", [](ScreenState& s) {
             s.Page[0].attribute |= 0x80;
             s.Page[1].attribute &= 0x7F;
         }},
        {"a row of text", [](ScreenState& s) {
             for (int c = 0; c < 13; ++c) s.Page[21 * 80 + 66 + c] = TextCell{static_cast<std::uint8_t>("Quit Re Ve RU"[c]), 15};
         }},
        {"scattered cells", [](ScreenState& s) {
             for (int i = 3; i < PageCells; i += 97) s.Page[i].character = static_cast<std::uint8_t>(s.Page[i].character + 1);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const ScreenState before = screen;
        step.change(screen);
        std::set<int> changed;
        for (int i = 0; i < PageCells; ++i)
            if (!(before.Page[i] == screen.Page[i])) changed.insert(i);
        draw();
        expect_shows(terminal, screen, DefaultColours);
        EXPECT_EQ(terminal.damaged, changed);
    }
    const std::string nothing = render(view, screen);
    EXPECT_EQ(nothing, "");
}

TEST_F(TerminalRendererTest, PaletteChangesRecolourTheWholePage)
{
    draw();
    // Register 1 (blue) becomes orange; register 20 is brown's, 63 white's.
    screen.Registers[1 * 3] = 63;
    screen.Registers[1 * 3 + 1] = 32;
    screen.Registers[1 * 3 + 2] = 0;
    screen.Registers[63 * 3 + 2] = 0;
    std::array<std::uint32_t, 16> colours = DefaultColours;
    colours[1] = 0xFF8200;
    colours[15] = 0xFFFF00;
    std::set<int> recoloured;
    for (int i = 0; i < PageCells; ++i) {
        const int fg = screen.Page[i].attribute & 15;
        const int bg = (screen.Page[i].attribute >> 4) & 7;
        if (fg == 1 || fg == 15 || bg == 1) recoloured.insert(i);
    }
    draw();
    expect_shows(terminal, screen, colours);
    EXPECT_EQ(terminal.damaged, recoloured);

    // Faded to black: every cell is black on black, the characters stay.
    screen.Registers.fill(0);
    draw();
    std::array<std::uint32_t, 16> black{};
    expect_shows(terminal, screen, black);
}

TEST_F(TerminalRendererTest, ColourChangesOnlyWhereColoursChange)
{
    for (TextCell& cell : screen.Page) cell = TextCell{'A', 0x1E};
    const std::string out = render(view, screen);
    std::size_t sgr = 0;
    for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        const std::size_t end = out.find_first_of("mHJlh", at + 2);
        if (end != std::string::npos && out[end] == 'm') ++sgr;
    }
    EXPECT_EQ(sgr, 2u); // the reset before the clear and the page's one colour
    EXPECT_EQ(out.find("\x1b[K"), std::string::npos);
}

TEST_F(TerminalRendererTest, CursorFollowsThePage)
{
    draw();
    screen.CursorVisible = false;
    draw();
    EXPECT_FALSE(terminal.cursor_visible);
    screen.Page[0].character = 'q';
    draw();
    EXPECT_FALSE(terminal.cursor_visible);
    screen.CursorVisible = true;
    screen.CursorColumn = 80;
    screen.CursorRow = 25;
    draw();
    EXPECT_TRUE(terminal.cursor_visible);
    EXPECT_EQ(terminal.cursor().col, 79);
    EXPECT_EQ(terminal.cursor().row, 24);
}

TEST_F(TerminalRendererTest, TooSmallTerminalAsksToEnlargeThenShowsThePageAgain)
{
    draw();
    const std::string request = render(view, screen, TerminalSize{70, 20});
    EXPECT_FALSE(has_stray_controls(request));
    terminal.write(request);
    EXPECT_EQ(terminal.row_text(1, 70), "Please enlarge the terminal to 80 x 25 (now 70 x 20). Ctrl-C quits." + std::string(3, ' '));
    EXPECT_EQ(terminal.row_text(2, 80), std::string(80, ' '));
    EXPECT_EQ(render(view, screen, TerminalSize{70, 20}), ""); // asked once
    terminal.write(render(view, screen, TerminalSize{70, 24}));
    EXPECT_EQ(terminal.row_text(1, 52), "Please enlarge the terminal to 80 x 25 (now 70 x 24)");

    draw();
    expect_shows(terminal, screen, DefaultColours);
}

TEST_F(TerminalRendererTest, UnknownTerminalGetsEverythingRedrawn)
{
    draw();
    // After a resize the terminal's content is unknown: a fresh one must match too.
    view.showing = TerminalView::Showing::unknown;
    VirtualTerminal fresh;
    fresh.write(render(view, screen, TerminalSize{100, 40}));
    expect_shows(fresh, screen, DefaultColours);
}

TEST(TerminalSequences, StartAndEndLeaveTheTerminalUsable)
{
    VirtualTerminal terminal;
    terminal.write("shell line\r\n$ ");
    terminal.write(terminal_start_sequence(TerminalSize{}, false));
    EXPECT_EQ(terminal.row_text(1, 10), std::string(10, ' ')); // the shell's lines moved up
    EXPECT_EQ(terminal.cursor().row, 0);
    EXPECT_EQ(terminal.cursor().col, 0);
    terminal.write("\x1b[?25l" + terminal_end_sequence(ColourDepth::direct));
    EXPECT_TRUE(terminal.cursor_visible);
    // Only the Linux console is sent its palette reset: elsewhere ESC ] starts a
    // string that would swallow the shell's next output.
    for (ColourDepth depth : {ColourDepth::direct, ColourDepth::palette_256, ColourDepth::colours_16,
                              ColourDepth::colours_8})
        EXPECT_EQ(terminal_end_sequence(depth).find("\x1b]"), std::string::npos);
    EXPECT_NE(terminal_end_sequence(ColourDepth::linux_console).find("\x1b]R"), std::string::npos);
}

// The SGR order of the attribute colours (attribute 1 is blue, SGR colour 1 red).
constexpr std::array<int, 16> SgrIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
// The nearest of the 256-colour palette to each VGA default colour.
constexpr std::array<int, 16> Palette256Index = {16, 19, 34, 37, 124, 127, 130, 248,
                                                 240, 63, 83, 87, 203, 207, 227, 231};

// What a terminal of the depth shows for the attribute: the palette indexes, with
// bright foregrounds as bold in the eight-colour depths.
VirtualTerminal::Indexed expected_indexes(ColourDepth depth, std::uint8_t attribute,
                                          const std::array<int, 16>& foregrounds,
                                          const std::array<int, 16>& backgrounds)
{
    const int foreground = foregrounds[attribute & 15];
    const int background = backgrounds[(attribute >> 4) & 7];
    const bool blink = (attribute & 0x80) != 0;
    if (depth == ColourDepth::colours_8 || depth == ColourDepth::linux_console)
        return {foreground & 7, background, foreground >= 8, blink};
    return {foreground, background, false, blink};
}

void expect_indexes(const VirtualTerminal& terminal, const ScreenState& screen, ColourDepth depth,
                    const std::array<int, 16>& foregrounds, const std::array<int, 16>& backgrounds)
{
    int mismatches = 0;
    for (int i = 0; i < PageCells && mismatches < 5; ++i) {
        const int column = i % ScreenColumns + 1;
        const int row = i / ScreenColumns + 1;
        const auto want = expected_indexes(depth, screen.Page[i].attribute, foregrounds, backgrounds);
        const auto shown = terminal.indexed(column, row);
        if (shown.foreground != want.foreground || shown.background != want.background || shown.bold != want.bold ||
            shown.blink != want.blink || terminal.cell(column, row).chars[0] != cp437_screen_glyph(screen.Page[i].character)) {
            ++mismatches;
            ADD_FAILURE() << "cell " << column << "," << row << " attribute " << int(screen.Page[i].attribute) << ": fg "
                          << shown.foreground << " bg " << shown.background << " bold " << shown.bold << " blink "
                          << shown.blink << ", wanted fg " << want.foreground << " bg " << want.background << " bold "
                          << want.bold;
        }
    }
}

// Every component of the registers scaled by numerator / 8, as a fade step would.
Palette faded(int numerator)
{
    Palette registers = vga_default_palette();
    for (std::uint8_t& component : registers) component = static_cast<std::uint8_t>(component * numerator / 8);
    return registers;
}

std::size_t count_of(const std::string& text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

class ColourDepthTest : public TerminalRendererTest, public ::testing::WithParamInterface<ColourDepth> {
protected:
    void draw_in(ColourDepth depth)
    {
        const std::string out = render(view, screen, TerminalSize{}, depth);
        EXPECT_FALSE(has_stray_controls(out));
        EXPECT_EQ(out.find("8;2;"), std::string::npos) << "no 24-bit colour";
        terminal.write(out);
    }
};

TEST_P(ColourDepthTest, EveryAttributeShowsItsIndexedColours)
{
    const ColourDepth depth = GetParam();
    draw_in(depth);
    const bool palette_256 = depth == ColourDepth::palette_256;
    expect_indexes(terminal, screen, depth, palette_256 ? Palette256Index : SgrIndex,
                   palette_256 ? Palette256Index : SgrIndex);

    // Blink and one attribute changed: only those cells are written again.
    screen.Page[5].attribute = 0x8E;
    screen.Page[6].attribute = 0x70;
    draw_in(depth);
    EXPECT_EQ(terminal.damaged, (std::set<int>{5, 6}));
    expect_indexes(terminal, screen, depth, palette_256 ? Palette256Index : SgrIndex,
                   palette_256 ? Palette256Index : SgrIndex);
}

class FadeTest : public ColourDepthTest {};

TEST_P(FadeTest, FadesMoveThroughTheNearestColours)
{
    const ColourDepth depth = GetParam();
    draw_in(depth);
    for (int step = 7; step >= 0; --step) {
        SCOPED_TRACE(step);
        screen.Registers = faded(step);
        draw_in(depth);
        std::array<int, 16> foregrounds{};
        std::array<int, 16> backgrounds{};
        for (int colour = 0; colour < 16; ++colour) {
            const Rgb rgb = register_colour(screen.Registers, AttributeRegister[colour]);
            const bool eight = depth == ColourDepth::colours_8;
            foregrounds[colour] = depth == ColourDepth::palette_256 ? nearest_of_256(rgb) : nearest_of_16(rgb, 16);
            backgrounds[colour] = depth == ColourDepth::palette_256 ? nearest_of_256(rgb) : nearest_of_16(rgb, eight ? 8 : 16);
        }
        expect_indexes(terminal, screen, depth, foregrounds, backgrounds);
    }
}

INSTANTIATE_TEST_SUITE_P(IndexedDepths, ColourDepthTest,
                         ::testing::Values(ColourDepth::palette_256, ColourDepth::colours_16, ColourDepth::colours_8,
                                           ColourDepth::linux_console));
// On the Linux console fades are palette changes (below).
INSTANTIATE_TEST_SUITE_P(IndexedDepths, FadeTest,
                         ::testing::Values(ColourDepth::palette_256, ColourDepth::colours_16, ColourDepth::colours_8));

TEST(NearestColour, FadedColoursFindTheirNeighbours)
{
    struct Case {
        Rgb colour;
        int of_16;
        int of_8;
        int of_256;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 16},
        {{255, 255, 255}, 15, 7, 231},
        {{170, 85, 0}, 3, 3, 130},       // brown is exact, not red
        {{126, 126, 126}, 8, 7, 244},    // white at half: dark grey, or grey without brights
        {{126, 40, 40}, 1, 1, 88},       // light red at half: red
        {{40, 40, 126}, 4, 4, 18},       // light blue at half: blue
        {{20, 20, 20}, 0, 0, 233},       // nearly black
        {{85, 255, 255}, 14, 6, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue));
        EXPECT_EQ(nearest_of_16(c.colour, 16), c.of_16);
        EXPECT_EQ(nearest_of_16(c.colour, 8), c.of_8);
        EXPECT_EQ(nearest_of_256(c.colour), c.of_256);
    }
}

TEST_F(TerminalRendererTest, LinuxConsoleFadesAreSixteenPaletteEntries)
{
    std::string out = render(view, screen, TerminalSize{}, ColourDepth::linux_console);
    EXPECT_FALSE(has_stray_controls(out));
    // The console's own order: entry 1 is red (register 4), 3 brown (register 20),
    // 4 blue (register 1), 15 white (register 63).
    for (const char* entry : {"\x1b]P0000000\x1b\\", "\x1b]P1aa0000\x1b\\", "\x1b]P3aa5500\x1b\\",
                              "\x1b]P40000aa\x1b\\", "\x1b]P7aaaaaa\x1b\\", "\x1b]P8555555\x1b\\",
                              "\x1b]P9ff5555\x1b\\", "\x1b]Pc5555ff\x1b\\", "\x1b]Pfffffff\x1b\\"})
        EXPECT_EQ(count_of(out, entry), 1u) << entry + 1;
    EXPECT_EQ(count_of(out, "\x1b]P"), 16u);
    terminal.write(out);
    expect_indexes(terminal, screen, ColourDepth::linux_console, SgrIndex, SgrIndex);

    // A fade step: the 15 entries that are not black change, no cell is written again.
    screen.Registers = faded(4);
    out = render(view, screen, TerminalSize{}, ColourDepth::linux_console);
    EXPECT_EQ(count_of(out, "\x1b]P"), 15u);
    EXPECT_EQ(out.size(), 15u * 12);
    EXPECT_EQ(count_of(out, "\x1b]Pf7d7d7d\x1b\\"), 1u); // 31 of 63
    // One register changed: one entry.
    screen.Registers[20 * 3] = 0;
    out = render(view, screen, TerminalSize{}, ColourDepth::linux_console);
    EXPECT_EQ(out, "\x1b]P3002800\x1b\\");
    EXPECT_EQ(render(view, screen, TerminalSize{}, ColourDepth::linux_console), "");
    // A terminal whose state is unknown again gets every entry.
    view = TerminalView{};
    EXPECT_EQ(count_of(render(view, screen, TerminalSize{}, ColourDepth::linux_console), "\x1b]P"), 16u);
}

// Pages of the file viewer: rows 1-24 from a tall picture of distinct coloured lines
// in a frame, starting at a line; row 25 blank.
class ScrollTest : public ::testing::Test {
protected:
    static TextCell picture_cell(int line, int column)
    {
        // A frame down the left side, the same in every line: a row brought in by a
        // scroll shows blanks there until it is written.
        if (column == 0) return TextCell{0xB3, 0x07};
        // Blanks at the line ends, in a background unlike the pen's before them.
        if (column >= 60 + line % 13) return TextCell{' ', static_cast<std::uint8_t>(0x10 * (line % 8))};
        return TextCell{static_cast<std::uint8_t>(0xB0 + (line * 7 + column) % 48),
                        static_cast<std::uint8_t>((line * 5 + column / 9) % 128)};
    }
    void show_from(int line)
    {
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < ScreenColumns; ++column)
                screen.Page[row * ScreenColumns + column] = picture_cell(line + row, column);
    }
    std::string draw(ColourDepth depth = ColourDepth::direct)
    {
        const std::string out = render(view, screen, TerminalSize{}, depth);
        EXPECT_FALSE(has_stray_controls(out));
        terminal.write(out);
        return out;
    }
    // The bytes the new rows need at least: their glyphs and their colour changes.
    std::size_t row_bytes(int first_row, int rows, ColourDepth depth) const
    {
        std::string bytes;
        const Pen* previous = nullptr;
        Pen pen;
        for (int i = first_row * ScreenColumns; i < (first_row + rows) * ScreenColumns; ++i) {
            const Pen next = attribute_pen(screen.Registers, screen.Page[i].attribute, depth);
            append_pen_change(bytes, previous, next, depth);
            pen = next;
            previous = &pen;
            bytes += glyph_utf8(screen.Page[i].character);
        }
        return bytes.size();
    }

    ScreenState screen{};
    TerminalView view{};
    VirtualTerminal terminal;
};

TEST_F(ScrollTest, OneRowScrollsWriteOnlyTheNewRow)
{
    screen.CursorVisible = false;
    for (ColourDepth depth : {ColourDepth::direct, ColourDepth::colours_8}) {
        SCOPED_TRACE(static_cast<int>(depth));
        view = TerminalView{};
        show_from(10);
        draw(depth);
        struct Step {
            int line;
            int new_row; // 0-based row of the page that had to be written
        };
        for (const Step step : {Step{11, 23}, Step{12, 23}, Step{11, 0}, Step{10, 0}}) {
            show_from(step.line);
            const std::string out = draw(depth);
            EXPECT_NE(out.find("\x1b[1;24r"), std::string::npos);
            EXPECT_LE(out.size(), 2 * (row_bytes(step.new_row, 1, depth) + 20)) << step.line;
            if (depth == ColourDepth::direct) expect_shows(terminal, screen, DefaultColours);
            else expect_indexes(terminal, screen, depth, SgrIndex, SgrIndex);
        }
    }
}

TEST_F(ScrollTest, LongerScrollsAndPagesStayExact)
{
    show_from(0);
    screen.CursorColumn = 5;
    screen.CursorRow = 25;
    draw();
    // Three rows down with row 25 changed too; a page of 24 rows (nothing to keep);
    // back up 23; then a change of one cell writes that cell alone.
    for (int line : {3, 27, 4}) {
        SCOPED_TRACE(line);
        show_from(line);
        screen.Page[24 * ScreenColumns + line % 80] = TextCell{'*', 0x4F};
        draw();
        expect_shows(terminal, screen, DefaultColours);
        EXPECT_EQ(terminal.cursor().row, 24);
        EXPECT_EQ(terminal.cursor().col, 4);
    }
    screen.Page[300].character = 'Q';
    draw();
    EXPECT_EQ(terminal.damaged, std::set<int>{300});
    expect_shows(terminal, screen, DefaultColours);
}

TEST_F(ScrollTest, UnrelatedPagesAreNotScrolled)
{
    show_from(0);
    draw();
    // A fade recolours every row in place: nothing lines up shifted.
    screen.Registers = faded(5);
    EXPECT_EQ(draw().find("\x1b[1;24r"), std::string::npos);
    // Row 25 alone changes.
    screen.Page[24 * ScreenColumns] = TextCell{'x', 7};
    EXPECT_EQ(draw().find("\x1b[1;24r"), std::string::npos);
}

// A sized page (the art view's whole terminal): the rows above the last of distinct
// coloured lines, the last a status line; the 80 x 25 page holds other cells, so that
// what is shown tells which of the two was drawn. 132 x 25 on a terminal of 140 x 25
// unless a test sizes them anew.
class SizedPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.CursorVisible = false;
        for (TextCell& cell : screen.Page) cell = TextCell{'p', 0x1E};
        size(132, 25, TerminalSize{140, 25});
    }
    void size(int columns, int rows, TerminalSize terminal_size)
    {
        terminal_size_ = terminal_size;
        terminal_ = std::make_unique<VirtualTerminal>(terminal_size.columns, terminal_size.rows);
        view = TerminalView{};
        resize_page(columns, rows);
    }
    // A page of another size on the same terminal.
    void resize_page(int columns, int rows)
    {
        screen.Sized = SizedPage{columns, rows, std::vector<TextCell>(static_cast<std::size_t>(columns * rows)), {}, {}};
        show_from(0);
    }
    void show_from(int line)
    {
        SizedPage& sized = screen.Sized;
        for (int row = 0; row < sized.Rows; ++row)
            for (int column = 0; column < sized.Columns; ++column)
                sized.Cells[static_cast<std::size_t>(row * sized.Columns + column)] =
                    row < sized.Rows - 1 ? sized_cell(line + row, column)
                                         : TextCell{static_cast<std::uint8_t>('0' + line % 10), 0x70};
    }
    static TextCell sized_cell(int line, int column)
    {
        if (column >= 100 + line % 20) return TextCell{' ', static_cast<std::uint8_t>(0x10 * (line % 8))};
        return TextCell{static_cast<std::uint8_t>(0xB0 + (line * 7 + column) % 48),
                        static_cast<std::uint8_t>((line * 5 + column / 9) % 128)};
    }
    std::string draw() { return draw(terminal_size_); }
    std::string draw(TerminalSize size, ColourDepth depth = ColourDepth::direct)
    {
        const std::string out = render(view, screen, size, depth);
        EXPECT_FALSE(has_stray_controls(out));
        terminal().write(out);
        return out;
    }
    VirtualTerminal& terminal() { return *terminal_; }
    // Right of and below what the renderer draws the terminal stays cleared, in its own
    // colours.
    void expect_blank_outside(int columns, int rows) const
    {
        int mismatches = 0;
        for (int row = 1; row <= terminal_size_.rows; ++row)
            for (int column = row <= rows ? columns + 1 : 1; column <= terminal_size_.columns && mismatches < 5;
                 ++column)
                if (!terminal_->default_background(column, row)) {
                    ++mismatches;
                    ADD_FAILURE() << "cell " << column << "," << row << " is not blank";
                }
    }
    // The bytes of the sized page drawn from scratch.
    std::size_t full_bytes() const
    {
        TerminalView fresh;
        return render(fresh, screen, terminal_size_).size();
    }
    void expect_sized() const
    {
        const SizedPage& sized = screen.Sized;
        expect_shows(*terminal_, sized.Cells.data(), sized.Columns, DefaultColours, sized.Rows);
        expect_blank_outside(sized.Columns, sized.Rows);
    }
    void expect_page() const
    {
        expect_shows(*terminal_, screen, DefaultColours);
        expect_blank_outside(ScreenColumns, ScreenRows);
    }

    ScreenState screen{};
    TerminalView view{};
    TerminalSize terminal_size_{};
    std::unique_ptr<VirtualTerminal> terminal_;
};

TEST_F(SizedPageTest, ShownWholeWhereTheTerminalIsAsLarge)
{
    draw();
    expect_sized();
    EXPECT_EQ(render(view, screen, terminal_size_), "");
    // Exactly as large is large enough; a column less shows the page.
    for (const int columns : {132, 131}) {
        SCOPED_TRACE(columns);
        VirtualTerminal fresh(columns, ScreenRows);
        TerminalView fresh_view;
        std::string out;
        render_screen(fresh_view, screen, TerminalSize{columns, ScreenRows}, ColourDepth::direct, out);
        fresh.write(out);
        if (columns == 132) expect_shows(fresh, screen.Sized.Cells.data(), 132, DefaultColours);
        else expect_shows(fresh, screen, DefaultColours);
    }
}

TEST_F(SizedPageTest, ChangesAndScrollsWriteOnlyWhatChanged)
{
    draw();
    const std::vector<TextCell> before = screen.Sized.Cells;
    screen.Sized.Cells[5 * 132 + 100].character = 'x';
    screen.Sized.Cells[10 * 132 + 3].attribute = 0x1E;
    screen.Sized.Cells[24 * 132 + 131] = TextCell{'!', 0x4F};
    std::set<int> changed;
    for (int i = 0; i < 132 * ScreenRows; ++i)
        if (!(before[static_cast<std::size_t>(i)] == screen.Sized.Cells[static_cast<std::size_t>(i)]))
            changed.insert(i / 132 * terminal_size_.columns + i % 132);
    draw();
    EXPECT_EQ(terminal().damaged, changed);
    expect_sized();

    // Down one row, two, back up one, then pages that share nothing. Before each
    // scroll the terminal's pen is the status line's grey: the rows brought in must
    // not take it right of the page.
    const std::size_t full_page = full_bytes();
    struct Step {
        int line;
        bool scrolls;
    };
    for (const Step step : {Step{1, true}, Step{2, true}, Step{5, true}, Step{4, true}, Step{40, false}, Step{0, false}}) {
        SCOPED_TRACE(step.line);
        show_from(step.line);
        const std::string out = draw();
        expect_sized();
        if (step.scrolls) {
            EXPECT_NE(out.find("\x1b[1;24r"), std::string::npos);
            EXPECT_LT(out.size(), full_page / 3);
        }
    }
}

TEST_F(SizedPageTest, ATallTerminalIsFilledAndScrollsAllRowsButTheLast)
{
    size(132, 43, TerminalSize{132, 43});
    draw();
    expect_sized();
    const std::size_t full_page = full_bytes();
    for (const int line : {1, 3, 2}) {
        SCOPED_TRACE(line);
        show_from(line);
        const std::string out = draw();
        expect_sized();
        EXPECT_NE(out.find("\x1b[1;42r"), std::string::npos);
        EXPECT_LT(out.size(), full_page / 6);
    }
    // A page of fewer rows and columns: what it no longer covers is erased.
    resize_page(100, 30);
    draw();
    expect_sized();
    resize_page(132, 43);
    draw();
    expect_sized();
}

TEST_F(SizedPageTest, WhereItDoesNotFitThePageOrWhatFits)
{
    draw();
    // Narrower than the sized page: the page, and nothing left right of it.
    draw(TerminalSize{100, 25});
    expect_page();
    // Large enough again, and the page's cells are known still.
    draw();
    expect_sized();
    // Too small for the page as well, above the art view's minimum: as much of the
    // sized page as fits.
    screen.Minimum = ArtViewMinimum;
    VirtualTerminal small(60, 20);
    TerminalView small_view;
    small.write(render(small_view, screen, TerminalSize{60, 20}));
    for (int row = 1; row <= 20; ++row) {
        std::string wanted;
        for (int column = 0; column < 60; ++column)
            append_utf8(wanted, cp437_screen_glyph(screen.Sized.Cells[static_cast<std::size_t>((row - 1) * 132 + column)].character));
        EXPECT_EQ(small.row_text(row, 60), wanted) << row;
    }
    // The next piece needs no sized page.
    screen.Sized = SizedPage{};
    draw();
    expect_page();
    EXPECT_EQ(render(view, screen, terminal_size_), "");
    // A sized page smaller than the page sits at the top-left, the rest blank.
    resize_page(40, 10);
    draw();
    expect_sized();
}

TEST_F(SizedPageTest, TwentyFourBitColoursShowAtTheTerminalsDepth)
{
    // Four cells given 24-bit colours, one keeping its attribute's (light grey on blue).
    size(4, 5, TerminalSize{80, 25});
    screen.Minimum = ArtViewMinimum;
    struct Given {
        std::uint32_t foreground, background;
    };
    const Given given[] = {{0xFF0000, 0x0000FF}, {0xFFFF66, 0xF0F0F0}, {0x123456, 0}, {0, 0}};
    screen.Sized.Rgb.assign(screen.Sized.Cells.size(), CellRgb{});
    for (int i = 0; i < 4; ++i) {
        screen.Sized.Cells[static_cast<std::size_t>(i)] = TextCell{'A', 0x17};
        screen.Sized.Rgb[static_cast<std::size_t>(i)] =
            CellRgb{given[i].foreground != 0 ? RgbGiven | given[i].foreground : 0,
                    given[i].background != 0 ? RgbGiven | given[i].background : 0};
    }
    // Exact at 24 bits.
    draw(terminal_size_, ColourDepth::direct);
    const std::uint32_t direct[4][2] = {{0xFF0000, 0x0000FF}, {0xFFFF66, 0xF0F0F0}, {0x123456, 0x0000AA},
                                        {0xAAAAAA, 0x0000AA}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rgb_of(terminal().cell(i + 1, 1).fg), direct[i][0]);
        EXPECT_EQ(rgb_of(terminal().cell(i + 1, 1).bg), direct[i][1]);
    }
    // Otherwise the nearest the terminal has: (foreground, background, bold) indexes.
    struct Depth {
        ColourDepth depth;
        std::array<VirtualTerminal::Indexed, 4> shown;
    };
    const Depth depths[] = {
        {ColourDepth::palette_256, {{{196, 21}, {227, 255}, {23, 19}, {248, 19}}}},
        {ColourDepth::colours_16, {{{1, 4}, {11, 15}, {8, 4}, {7, 4}}}},
        {ColourDepth::colours_8, {{{1, 4}, {3, 7, true}, {0, 4, true}, {7, 4}}}},
        {ColourDepth::linux_console, {{{1, 4}, {3, 7, true}, {0, 4, true}, {7, 4}}}},
    };
    for (const Depth& d : depths) {
        SCOPED_TRACE(static_cast<int>(d.depth));
        view = TerminalView{};
        draw(terminal_size_, d.depth);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const VirtualTerminal::Indexed shown = terminal().indexed(i + 1, 1);
            EXPECT_EQ(shown.foreground, d.shown[static_cast<std::size_t>(i)].foreground);
            EXPECT_EQ(shown.background, d.shown[static_cast<std::size_t>(i)].background);
            EXPECT_EQ(shown.bold, d.shown[static_cast<std::size_t>(i)].bold);
        }
    }
    // A colour that changes is written again, in place.
    screen.Sized.Rgb[2].foreground = RgbGiven | 0xABCDEF;
    view = TerminalView{};
    draw(terminal_size_);
    screen.Sized.Rgb[2].foreground = RgbGiven | 0xABCDEE;
    draw(terminal_size_);
    EXPECT_EQ(terminal().damaged, std::set<int>{2});
    EXPECT_EQ(rgb_of(terminal().cell(3, 1).fg), 0xABCDEEu);
}

TEST(TooSmallRequest, SaysTheMinimumAndHowToLeaveInLinesThatFit)
{
    ScreenState screen{};
    screen.Minimum = ArtViewMinimum;
    VirtualTerminal terminal(19, 4);
    TerminalView view;
    const std::string out = render(view, screen, TerminalSize{19, 4});
    EXPECT_FALSE(has_stray_controls(out));
    terminal.write(out);
    const char* lines[] = {"Please enlarge the ", "terminal to 20 x 5 ", "(now 19 x 4). q    ", "quits.             "};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(terminal.row_text(row, 19), lines[row - 1]);
    // At the minimum the page is drawn.
    VirtualTerminal large(20, 5);
    large.write(render(view, screen, TerminalSize{20, 5}));
    EXPECT_EQ(large.row_text(1, 20), std::string(20, ' '));
    EXPECT_EQ(view.showing, TerminalView::Showing::page);
}

} // namespace
