// The opening on the memory console: every screen in order with its timing, the cards
// on their grey bars, a key during the title card, the echoed Enter line, the story's
// passes, the closing curtain and the exit banner rising out of the dark.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app_reset.h"
#include "app_state.h"
#include "images.h"
#include "opening_images.h"
#include "opening.h"
#include "opening_texts.h"
#include "mod_builder.h"
#include "mod_player.h"
#include "music_start.h"
#include "music_test.h"
#include "simulated_card.h"
#include "uncrunch.h"

namespace {

const TextCell& at(const TextPage& page, int column, int row) { return page[(row - 1) * 80 + column - 1]; }

std::string text_of(const TextPage& page, int column, int row, int length)
{
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(at(page, column + i, row).character);
    return text;
}

// A page as one character per row: '=' a full bar row, '#' anything else written,
// '.' a row of blanks.
std::string row_pattern(const TextPage& page)
{
    std::string pattern;
    for (int row = 1; row <= 25; ++row) {
        const std::uint8_t first = at(page, 1, row).character;
        bool bar = first == 220 || first == 219 || first == 223;
        bool blank = true;
        for (int column = 1; column <= 80; ++column) {
            const std::uint8_t c = at(page, column, row).character;
            bar = bar && c == first;
            blank = blank && (c == 32 || c == 0);
        }
        pattern += bar ? '=' : blank ? '.' : '#';
    }
    return pattern;
}

// "logo frame k" for a page that is exactly that frame on a screen cleared in red on
// black, the row pattern otherwise.
std::string describe(const TextPage& page)
{
    for (int frame = 1; frame <= 32; ++frame) {
        TextPage expected{};
        expected.fill(TextCell{32, 0x04});
        uncrunch(LogoFrames[frame - 1]->bytes, expected);
        if (page == expected) return "logo frame " + std::to_string(frame);
    }
    return row_pattern(page);
}

// The opening starts the music, so it runs in the music tests' empty directory, with
// no Sound Blaster to probe for.
class OpeningTest : public MusicTest {
protected:
    void SetUp() override
    {
        MusicTest::SetUp();
        set_port_io(&no_card_);
        reset_app_state();
    }
    SimulatedCard no_card_{0};

    // "t=2000 ........===..===........." for every presented frame.
    std::vector<std::string> trace() const
    {
        std::vector<std::string> lines;
        for (const PresentedFrame& frame : console.frames())
            lines.push_back("t=" + std::to_string(frame.time_ms) + " " + describe(frame.page));
        return lines;
    }

    const PresentedFrame& frame_at(std::uint32_t time_ms) const
    {
        for (const PresentedFrame& frame : console.frames())
            if (frame.time_ms == time_ms) return frame;
        throw std::logic_error("no frame at " + std::to_string(time_ms));
    }

    // The virtual time at which a key ends the sweep after the given number of passes.
    static std::uint32_t after_passes(int passes)
    {
        return static_cast<std::uint32_t>(2400 + passes * StoryPassWaitMs);
    }
};

TEST(OpeningTexts, FitTheirCells)
{
    const int lengths[15] = {78, 80, 78, 78, 78, 76, 79, 79, 78, 75, 79, 78, 78, 75, 67};
    for (int line = 0; line < 15; ++line) {
        EXPECT_EQ(static_cast<int>(StoryText[line].size()), lengths[line]) << "story line " << line + 1;
        // every byte is a glyph: no control byte that the text layer would act on
        for (char c : StoryText[line]) EXPECT_GE(static_cast<unsigned char>(c), 32) << "story line " << line + 1;
    }
    EXPECT_EQ(TitleSubtitle.size(), 25u);
    EXPECT_EQ(ExitCredit.size(), 19u);
}

// A key during the title card, Enter long after: every screen in order with its waits.
TEST_F(OpeningTest, PlaysEveryScreenInOrder)
{
    type_keys("x", 500);
    type_keys("\r", 5000);
    play_opening();

    std::vector<std::string> expected = {
        "t=0 .........=#==#=..........",    // title card on curtain frame 1
        "t=2000 ........===..===.........", // the curtain opens, 50 ms a frame
        "t=2050 .......===....===........",
        "t=2100 ......===......===.......",
        "t=2150 .....===........===......",
        "t=2200 ....===..........===.....",
        "t=2250 ...===............===....",
        "t=2300 ..===..............===...",
        "t=2350 .===................===..",
        "t=2400 .===.###############.===.", // frame 10 with the first story pass
        "t=2415 .===.###############.===.", // the x echoed; the Enter wait
        "t=5000 .===.................===.", // the curtain closes over the story
        "t=5050 .===.###############===..",
        "t=5100 ..===##############===...",
        "t=5150 ...===############===....",
        "t=5200 ....===##########===.....",
        "t=5250 .....===########===......",
        "t=5300 ......===######===.......",
        "t=5350 .......===####===........",
        "t=5400 ........===##===.........",
        "t=5450 .........=#==#=..........", // closing card
    };
    // the logo frames one after the other, 20 ms each, each on a cleared screen
    for (int frame = 1; frame <= 32; ++frame)
        expected.push_back("t=" + std::to_string(7450 + 20 * (frame - 1)) + " logo frame " + std::to_string(frame));
    EXPECT_EQ(trace(), expected);
    // no module here: the music start's message went before the title card wiped it
    EXPECT_EQ(MusicStart.Status, ModNotAModule);
    // 2000 per card, 8 x 50 opening, 9 x 50 closing, 32 x 20 logo, one story pass
    EXPECT_EQ(console.now_ms(), 2000u + 8 * 50 + StoryPassWaitMs + (5000 - after_passes(1)) + 9 * 50 + 2000 + 32 * 20);
    EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(OpeningTest, CardsReadOnTheGreyBars)
{
    type_keys("\r", after_passes(3));
    play_opening();
    const TextPage& title = console.frames().front().page;
    EXPECT_EQ(text_of(title, 29, 11, 23), "Zol Application 2/5/'95");
    EXPECT_EQ(text_of(title, 28, 14, 25), TitleSubtitle);
    const TextPage& closing = frame_at(after_passes(3) + 450).page;
    EXPECT_EQ(text_of(closing, 30, 11, 8), "Quorvane");
    EXPECT_EQ(text_of(closing, 30, 14, 22), "The Revolution Is Here");
    struct Span {
        const TextPage* page;
        int column, row, length, attribute;
    };
    for (const Span& s : {Span{&title, 29, 11, 23, 0x71}, Span{&title, 28, 14, 25, 0x71},
                          Span{&closing, 30, 11, 8, 0x74}, Span{&closing, 30, 14, 22, 0x74}})
        for (int i = 0; i < s.length; ++i) EXPECT_EQ(at(*s.page, s.column + i, s.row).attribute, s.attribute);
    // the bars around the texts stay as drawn
    EXPECT_EQ(at(title, 28, 11), (TextCell{219, 0x07}));
    EXPECT_EQ(at(closing, 29, 14), (TextCell{219, 0x07}));
    // the menu is left drawn, written text red on black
    EXPECT_EQ(text_at(68, 18, 9), "MuSIC app");
    EXPECT_EQ(Screen.CurrentAttribute, 0x04);
}

TEST_F(OpeningTest, KeyDuringTheTitleCardEndsTheSweepAfterOnePass)
{
    type_keys("x", 1000);
    type_keys("\r", 3000);
    play_opening();
    const TextPage& story = frame_at(after_passes(1) - StoryPassWaitMs).page;
    // line 1 repainted in red, columns 1 and 2 of the others in light red, nothing else
    EXPECT_EQ(text_of(story, 1, 6, 78), StoryText[0]);
    for (int column = 1; column <= 78; ++column) EXPECT_EQ(at(story, column, 6).attribute, 0x04);
    for (int row = 7; row <= 20; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(text_of(story, 1, row, 2), StoryText[row - 6].substr(0, 2));
        EXPECT_EQ(at(story, 1, row).attribute, 0x0C);
        EXPECT_EQ(at(story, 2, row).attribute, 0x0C);
        EXPECT_EQ(text_of(story, 3, row, 78), std::string(78, ' '));
    }
    // the x that ended the sweep is the first character of the Enter line
    const TextPage& waiting = frame_at(after_passes(1)).page;
    EXPECT_EQ(at(waiting, 79, 6), (TextCell{'x', 0x04}));
    EXPECT_EQ(frame_at(3000).page[0], (TextCell{32, 0x04})) << "closing starts at the Enter";
}

TEST_F(OpeningTest, TheEnterLineEchoesInRedUntilTheCurtainCloses)
{
    struct Case {
        const char* name;
        std::string keys;
        std::string echoed; // at column 68 of row 20, after line 15
    };
    const Case cases[] = {
        {"Enter alone continues at once", "\r", ""},
        {"typed text is echoed, Backspace takes one back", "abd\bc\r", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_app_state();
        console = MemoryConsole{};
        start_text_screen(console);
        // after 15 passes the last line written is line 15, 67 characters on row 20
        type_keys(c.keys, after_passes(15));
        play_opening();
        const auto& frames = console.frames();
        std::size_t closing = 0;
        while (row_pattern(frames[closing].page) != ".===.................===.") ++closing;
        // the first closing frame is the bare curtain, at the time of the Enter
        EXPECT_EQ(frames[closing].time_ms, after_passes(15));
        const TextPage& before = frames[closing - 1].page;
        const int length = static_cast<int>(c.echoed.size());
        EXPECT_EQ(text_of(before, 68, 20, length), c.echoed);
        for (int i = 0; i < length; ++i) EXPECT_EQ(at(before, 68 + i, 20).attribute, 0x04);
        EXPECT_EQ(at(before, 68 + length, 20).character, 32);
    }
}

// The cells one pass writes, seen on a page filled with '?' just before it.
class StoryPassTest : public OpeningTest {
protected:
    void SetUp() override
    {
        OpeningTest::SetUp();
        for (int line = 0; line < 15; ++line) App.StoryLines[line].assign(StoryText[line]);
    }
    std::set<int> band_after(int passes)
    {
        for (int pass = 1; pass < passes; ++pass) story_pass();
        Screen.Page.fill(TextCell{'?', 0x70});
        story_pass();
        std::set<int> columns;
        for (int row = 6; row <= 20; ++row) {
            if (row == App.RepaintLine + 5) continue;
            for (int column = 1; column <= 80; ++column) {
                const TextCell cell = cell_at(column, row);
                if (cell.attribute == 0x70) continue;
                columns.insert(column);
                EXPECT_EQ(cell.attribute, 0x0C);
                const std::string_view line = StoryText[row - 6];
                EXPECT_EQ(cell.character, column <= static_cast<int>(line.size()) ? line[column - 1] : 0);
            }
        }
        return columns;
    }
};

TEST_F(StoryPassTest, BandAndRepaintLineTurnAtTheEnds)
{
    struct Case {
        int passes;
        std::set<int> band;
        int sweep_column, sweep_direction;
        int repaint_line, repaint_direction;
    };
    const Case cases[] = {
        {1, {1, 2}, 1, 0, 1, 0},          {15, {14, 15, 16}, 15, 0, 15, 1},
        {16, {15, 16, 17}, 16, 0, 14, 1}, {79, {78, 79, 80}, 79, 0, 7, 1},
        {80, {79, 80}, 80, 1, 6, 1},      {81, {78, 79, 80}, 79, 1, 5, 1},
        {159, {1, 2}, 1, 0, 11, 1},       {160, {1, 2, 3}, 2, 0, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.passes) + " passes");
        App.SweepColumn = App.SweepDirection = App.RepaintLine = App.RepaintDirection = 0;
        EXPECT_EQ(band_after(c.passes), c.band);
        EXPECT_EQ(App.SweepColumn, c.sweep_column);
        EXPECT_EQ(App.SweepDirection, c.sweep_direction);
        EXPECT_EQ(App.RepaintLine, c.repaint_line);
        EXPECT_EQ(App.RepaintDirection, c.repaint_direction);
        // the repaint line is written whole in red, from column 1
        const int row = c.repaint_line + 5;
        EXPECT_EQ(text_at(1, row, static_cast<int>(StoryText[c.repaint_line - 1].size())), StoryText[c.repaint_line - 1]);
        EXPECT_EQ(attr_at(1, row), 0x04);
    }
}

TEST_F(OpeningTest, ClosingCurtainKeepsTheLinesBetweenItsBars)
{
    type_keys("\r", after_passes(2));
    play_opening();
    struct Step {
        int first_line, last_line;
    };
    const Step steps[] = {{1, 0}, {1, 15}, {1, 14}, {2, 13}, {3, 12}, {4, 11}, {5, 10}, {6, 9}, {7, 8}};
    for (int step = 0; step < 9; ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        const TextPage& page = frame_at(after_passes(2) + 50 * step).page;
        for (int line = steps[step].first_line; line <= steps[step].last_line; ++line) {
            const std::string_view text = StoryText[line - 1];
            EXPECT_EQ(text_of(page, 1, line + 5, static_cast<int>(text.size())), text);
            for (int column = 1; column <= static_cast<int>(text.size()); ++column)
                EXPECT_EQ(at(page, column, line + 5).attribute, 0x04);
        }
    }
}

TEST_F(OpeningTest, ExitBannerRisesOutOfTheDark)
{
    // a palette of its own, and the last screen written on blue
    Palette saved = vga_default_palette();
    saved[3 * 58 + 1] = 50;
    App.SavedPalette = saved;
    Screen.Registers = saved;
    Screen.CurrentAttribute = 0x1F;
    write_bytes("TUNE.MOD", build_mod({}));
    start_app_music();
    ASSERT_EQ(MusicStart.Status, ModPlaying);
    exit_screen();
    EXPECT_EQ(mod_play(PcSpeaker, 10000, 0, 4, "TUNE.MOD"), ModPlaying) << "stopped, so it starts afresh";

    struct Cell {
        int column, row;
        std::uint8_t character, attribute;
    };
    std::vector<Cell> banner;
    const std::string_view texts[2] = {"Zol '95 APPLiCATiON", ExitCredit};
    for (int row = 1; row <= 2; ++row) {
        const std::vector<Cell> frame = {{1, row, 196, 0x08}, {2, row, 196, 0x02}, {3, row, 196, 0x0A},
                                         {4, row, ' ', 0x0A}, {5, row, '[', 0x02}, {25, row, ']', 0x02}};
        banner.insert(banner.end(), frame.begin(), frame.end());
        for (int i = 0; i < 19; ++i)
            banner.push_back({6 + i, row, static_cast<std::uint8_t>(texts[row - 1][i]), 0x0A});
    }
    for (const Cell& c : banner) EXPECT_EQ(cell_at(c.column, c.row), (TextCell{c.character, c.attribute})) << c.column << "," << c.row;
    EXPECT_EQ(text_at(26, 1, 55), std::string(55, ' '));
    EXPECT_EQ(attr_at(80, 25) & 0x70, 0) << "cleared on black";

    // 21 steps down to black, the banner drawn while black, 21 steps back up
    const auto& frames = console.frames();
    ASSERT_EQ(frames.size(), 42u);
    EXPECT_EQ(frames.front().registers, saved);
    EXPECT_EQ(frames[20].registers, Palette{});
    EXPECT_EQ(frames[20].page[0].character, 32) << "the old screen until black";
    EXPECT_EQ(frames[21].page[0].character, 196) << "the banner drawn while black";
    EXPECT_EQ(frames[21].registers, Palette{});
    EXPECT_EQ(Screen.Registers, saved);
    EXPECT_EQ(console.now_ms(), 42u * 20u);
    EXPECT_TRUE(Screen.CursorVisible);
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(cursor_row(), 3);
}

} // namespace
