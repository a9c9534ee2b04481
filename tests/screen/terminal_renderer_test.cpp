// The renderer's bytes go through libvterm, a real terminal emulator, and what it
// shows is compared with the page: glyphs, colours, blink, the cursor, and which cells
// each incremental update wrote.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vterm.h>

#include "cp437.h"
#include "terminal_renderer.h"

namespace {

// The 16 attribute colours under the VGA default registers, as 24-bit colours.
constexpr std::array<std::uint32_t, 16> DefaultColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

class VirtualTerminal {
public:
    explicit VirtualTerminal(int columns = ScreenColumns, int rows = ScreenRows)
        : vt_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vt_))
    {
        vterm_set_utf8(vt_, 1);
        static const VTermScreenCallbacks callbacks = {
            .damage = on_damage,
            .moverect = nullptr,
            .movecursor = nullptr,
            .settermprop = on_property,
            .bell = on_bell,
            .resize = nullptr,
            .sb_pushline = nullptr,
            .sb_popline = nullptr,
        };
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_CELL);
        vterm_screen_reset(screen_, 1);
        damaged.clear();
    }
    ~VirtualTerminal() { vterm_free(vt_); }
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void write(const std::string& bytes)
    {
        damaged.clear();
        vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }

    VTermScreenCell cell(int column, int row) const
    {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
        vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
        return cell;
    }

    std::string row_text(int row, int columns) const
    {
        std::string text;
        for (int column = 1; column <= columns; ++column) {
            const std::uint32_t c = cell(column, row).chars[0];
            append_utf8(text, c == 0 ? U' ' : static_cast<char32_t>(c));
        }
        return text;
    }

    VTermPos cursor() const
    {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

    std::set<int> damaged; // cell indexes (row - 1) * 80 + column - 1 written by the last write
    bool cursor_visible = true;
    int bells = 0;

private:
    static int on_damage(VTermRect rect, void* user)
    {
        auto* self = static_cast<VirtualTerminal*>(user);
        for (int row = rect.start_row; row < rect.end_row; ++row)
            for (int col = rect.start_col; col < rect.end_col; ++col) self->damaged.insert(row * ScreenColumns + col);
        return 1;
    }
    static int on_property(VTermProp prop, VTermValue* value, void* user)
    {
        if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VirtualTerminal*>(user)->cursor_visible = value->boolean;
        return 1;
    }
    static int on_bell(void* user)
    {
        ++static_cast<VirtualTerminal*>(user)->bells;
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
};

std::uint32_t rgb_of(const VTermColor& colour)
{
    return static_cast<std::uint32_t>(colour.rgb.red) << 16 | static_cast<std::uint32_t>(colour.rgb.green) << 8 |
           colour.rgb.blue;
}

// Every cell of the terminal shows the page cell's glyph in its attribute's colours.
void expect_shows(const VirtualTerminal& terminal, const ScreenState& screen, const std::array<std::uint32_t, 16>& colours)
{
    int mismatches = 0;
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns && mismatches < 5; ++column) {
            const TextCell& page = screen.Page[(row - 1) * ScreenColumns + column - 1];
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

// Bytes that could act on a terminal other than our own CSI sequences: C0 controls
// but ESC, ESC not starting a CSI, and C1 controls in UTF-8.
bool has_stray_controls(const std::string& out)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte == 0x1b && (i + 1 >= out.size() || out[i + 1] != '[')) return true;
        if (byte < 0x20 && byte != 0x1b) return true;
        if (byte == 0x7f) return true;
        if (byte == 0xc2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xa0) return true;
    }
    return false;
}

std::string render(TerminalView& view, const ScreenState& screen, TerminalSize size = {})
{
    std::string out;
    render_screen(view, screen, size, out);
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
    EXPECT_EQ(terminal.row_text(1, 70), "Please enlarge the terminal to 80 x 25 (now 70 x 20)" + std::string(18, ' '));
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
    terminal.write("\x1b[?25l" + terminal_end_sequence());
    EXPECT_TRUE(terminal.cursor_visible);
}

} // namespace
