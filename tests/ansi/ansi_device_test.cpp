// The release viewer's ANSI device on the text screen: cursor moves, attributes, glyphs
// and the sequences it drops, clears and scrolls, writes split anywhere or fed piece at
// a time rendering as one, and the bell.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "viewer_test.h"

namespace {

using AnsiDeviceTest = ViewerTest;

// A std::string, so that + joins it to a literal. Kept apart from what follows it also ends the
// hex escape: written in one literal, a C after \x1b would be read as another hex digit.
const std::string Esc = "\x1b";

// Runs each input on a fresh screen and compares where the cursor ends, which covers limits,
// counts and number wrapping without looking at the page.
TEST_F(AnsiDeviceTest, MovesTheCursor)
{
    struct Case {
        std::string_view name;
        std::string input;
        // Expected position, 1-based and column first, the reverse of the H sequence: "[5;10H"
        // gives 10, 5.
        int column;
        int row;
    };
    // Counts are cut to 16 bits and then to 8, with the rule that 0 or less means 1 applied in
    // between. So 65535 becomes -1 and moves 1, while 256 passes that rule and then becomes 0,
    // moving nothing. 300 becomes 44: from column 5 to 49, but from column 50 it stops at 80.
    // Positions are cut as well (257;258 is row 1, column 2), yet one off the page is ignored, not
    // clamped. In the last case the carriage return only ends the sequence, so column 5 stays and
    // the line feed goes to row 6.
    const std::vector<Case> cases = {
        {"H row then column", Esc + "[5;10H", 10, 5},
        {"f is the same as H", Esc + "[5;10f", 10, 5},
        {"H alone homes", Esc + "[9;9H" + Esc + "[H", 1, 1},
        {"zero and missing parts are 1", Esc + "[9;9H" + Esc + "[0;H", 1, 1},
        {"off the page leaves the cursor", Esc + "[3;3H" + Esc + "[30;81H", 3, 3},
        {"position takes the low 8 bits", Esc + "[3;3H" + Esc + "[257;258H", 2, 1},
        {"C in the last column stays", Esc + "[1;80H" + Esc + "[C", 80, 1},
        {"256C moves by 0", Esc + "[1;5H" + Esc + "[256C", 5, 1},
        {"300C moves 44, clamped", Esc + "[1;5H" + Esc + "[300C", 49, 1},
        {"300C clamps at the right edge", Esc + "[1;50H" + Esc + "[300C", 80, 1},
        {"count 0 moves 1", Esc + "[4;4H" + Esc + "[0A", 4, 3},
        {"A clamps at the top", Esc + "[4;4H" + Esc + "[9A", 4, 1},
        {"B clamps at the bottom", Esc + "[4;4H" + Esc + "[99B", 4, 25},
        {"D clamps at the left", Esc + "[4;4H" + Esc + "[9D", 1, 4},
        {"65537 is 1 in 16 bits", Esc + "[4;4H" + Esc + "[65537B", 4, 5},
        {"65535 is -1, so a count of 1", Esc + "[4;4H" + Esc + "[65535C", 5, 4},
        {"past 32 bits is 0, so 1", Esc + "[4;4H" + Esc + "[4294967296C", 5, 4},
        {"u before s does nothing", Esc + "[4;4H" + Esc + "[u", 4, 4},
        {"s then u", Esc + "[7;9H" + Esc + "[s" + Esc + "[H" + Esc + "[u", 9, 7},
        {"the saved position stays saved", Esc + "[7;9H" + Esc + "[s" + Esc + "[H" + Esc + "[u" + Esc + "[H" + Esc + "[u", 9, 7},
        {"backspace at column 1 goes up", Esc + "[4;1H\b", 80, 3},
        {"backspace at the top left stays", "\b", 1, 1},
        {"backspace does not erase", "ab\b", 2, 1},
        {"carriage return", "abc\r", 1, 1},
        {"line feed keeps the column", "abc\n", 4, 2},
        {"line feed on row 25 keeps the column", Esc + "[25;7H\n", 7, 25},
        {"tab is one glyph", "\t", 2, 1},
        {"form feed clears and homes", Esc + "[9;9H\f", 1, 1},
        {"last cell of the page scrolls", Esc + "[25;80Hx", 1, 25},
        {"last column wraps", Esc + "[3;80Hx", 1, 4},
        {"2J homes", Esc + "[9;9H" + Esc + "[2J", 1, 1},
        {"J and 1J do not move", Esc + "[9;9H" + Esc + "[J" + Esc + "[1J", 9, 9},
        {"unknown final is dropped", Esc + "[5;5H" + Esc + "[3X", 5, 5},
        {"line end inside a sequence ends it", Esc + "[5;5H" + Esc + "[12\r\n", 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases such as "abc\r" set no position of their own and count on starting at 1, 1, so
        // both the screen and the device start afresh.
        start_text_screen(console);
        start_ansi_device();
        render(c.input);
        EXPECT_EQ(cursor(), std::make_pair(c.column, c.row));
    }
}

// Each case sets the attribute, sends one sequence and compares the result. The device is not
// restarted between cases, which works because every input ends with its final m and leaves no
// sequence open.
TEST_F(AnsiDeviceTest, ChangesTheAttribute)
{
    struct Case {
        std::string_view name;
        std::uint8_t before;
        std::string input;
        std::uint8_t after;
    };
    // Colours swap or change in their three bits while bright and blink stay: 0x9E has blink,
    // background 1 and foreground 6 with bright, so reverse gives background 6 and foreground 1,
    // 0xE9. Hidden drops both flags, giving 0x11. ANSI's red 31 is attribute colour 4, so 1;31;44
    // goes from 0x07 to 0x0F, 0x0C and 0x1C. 286 is 30 in the low 8 bits, black with bright kept,
    // 0x08.
    const std::vector<Case> cases = {
        {"bright red on blue", 0x07, Esc + "[1;31;44m", 0x1C},
        {"0 is light grey on black", 0x4E, Esc + "[0m", 0x07},
        {"no parameters restore NormalAttribute", 0x4E, Esc + "[m", 0x1F},
        {"an empty piece is 0", 0x4E, Esc + "[;m", 0x07},
        {"reverse keeps bright in place", 0x1E, Esc + "[7m", 0x69},
        {"reverse keeps blink in place", 0x9E, Esc + "[7m", 0xE9},
        {"hidden: foreground takes the background", 0x9E, Esc + "[8m", 0x11},
        {"2 clears bright", 0x0F, Esc + "[2m", 0x07},
        {"5 and 6 blink", 0x07, Esc + "[5m", 0x87},
        {"6 blinks too", 0x07, Esc + "[6m", 0x87},
        {"foreground keeps bright", 0x0F, Esc + "[32m", 0x0A},
        {"background keeps blink", 0x87, Esc + "[46m", 0xB7},
        {"yellow maps to brown", 0x00, Esc + "[33;43m", 0x66},
        {"unknown values are ignored", 0x1E, Esc + "[39;49;99m", 0x1E},
        {"low 8 bits: 286 is 30", 0x0F, Esc + "[286m", 0x08},
        {"negative in 16 bits is 0", 0x1E, Esc + "[40000m", 0x07},
        {"applied in order", 0x07, Esc + "[44;0;1m", 0x0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Differs from 0x07 on purpose: with the default NormalAttribute, "[m" restoring it and
        // "[0m" setting light grey on black would give the same result.
        Screen.NormalAttribute = 0x1F;
        Screen.CurrentAttribute = c.before;
        render(c.input);
        EXPECT_EQ(Screen.CurrentAttribute, c.after);
    }
}

TEST_F(AnsiDeviceTest, ShowsGlyphsAndDropsSequences)
{
    struct Case {
        std::string_view name;
        std::string input;
        // A trailing space in the expected text is a check too: the cell after the last glyph must
        // still be blank, so a byte wrongly shown there fails the case.
        std::string row1; // the start of row 1
    };
    // The parameter text holds 255 bytes. The 256th is dropped and ends the sequence, so C and x
    // appear as text; with 255 zeros the count is 0, taken as 1, and x lands in column 2. The
    // control byte case gives its lengths because a NUL would otherwise end the string.
    const std::vector<Case> cases = {
        {"question mark ends the sequence", Esc + "[?7h", "7h "},
        {"ESC then a letter shows both", Esc + "x", "\x1bx "},
        {"ESC ESC [C: one glyph, then a move", Esc + Esc + "[Cz", "\x1b z"},
        {"a lone ESC waits for what follows", "a" + Esc, "a "},
        {"control bytes are glyphs", std::string("\x01\x09\x0b\x1a\x1f\x00", 6), std::string("\x01\x09\x0b\x1a\x1f\x00 ", 7)},
        {"a dropped byte is not shown", Esc + "[1;2!ab", "ab "},
        {"K clears to the line end", "abcdef" + Esc + "[1;3H" + Esc + "[K", "ab    "},
        {"K ignores its parameters", "abcdef" + Esc + "[1;3H" + Esc + "[1K", "ab    "},
        {"J and 1J erase nothing", "abc" + Esc + "[J" + Esc + "[1J", "abc "},
        {"256 parameter bytes: the last is dropped", Esc + "[" + std::string(256, '1') + "Cx", "Cx "},
        {"255 parameter bytes still form a sequence", Esc + "[" + std::string(255, '0') + "Cx", " x "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_text_screen(console);
        start_ansi_device();
        render(c.input);
        EXPECT_EQ(text_at(1, 1, static_cast<int>(c.row1.size())), c.row1);
    }
}

TEST_F(AnsiDeviceTest, ClearsThePageOnlyFor2J)
{
    // Cleared cells must take this attribute and not the default 0x07. The 44 in the input leaves
    // it at 0x1E, whose background is blue already.
    Screen.CurrentAttribute = 0x1E;
    render("xyz" + Esc + "[44m" + Esc + "[2J");
    // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
    for (int i = 0; i < PageCells; ++i) ASSERT_EQ(Screen.Page[i], (TextCell{32, 0x1E})) << "cell " << i;
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
}

TEST_F(AnsiDeviceTest, ScrollsWithTheCurrentAttribute)
{
    // Writing Z in the last cell scrolls the page by one row: "top" leaves it, "second" moves to
    // row 1 and Z to row 24. The new bottom row is blank in 0x17, the attribute after the 44.
    render("top" + Esc + "[2;1Hsecond" + Esc + "[44m" + Esc + "[25;80HZ");
    EXPECT_EQ(text_at(1, 1, 6), "second");
    EXPECT_EQ(text_at(80, 24, 1), "Z");
    EXPECT_EQ(row_text(25), std::string(80, ' '));
    EXPECT_EQ(attr_at(1, 25), 0x17);
    EXPECT_EQ(cursor(), std::make_pair(1, 25));

    // A line feed on row 25 scrolls as well, but keeps the column: q was written at 7, so the
    // cursor stays at 8.
    render(Esc + "[25;7Hq\n");
    EXPECT_EQ(text_at(7, 24, 1), "q");
    EXPECT_EQ(cursor(), std::make_pair(8, 25));
}

// Whatever way the bytes are cut into writes, the page, cursor and attribute come
// out the same: the device keeps its state from one write to the next.
TEST_F(AnsiDeviceTest, SplitWritesRenderAsOne)
{
    // Between them the inputs put a cut inside parameters, between two ESCs, around a saved
    // position and within a parameter run too long to be kept.
    const std::vector<std::string> inputs = {
        Esc + "[1;33;44mHi" + Esc + "[5;10Hthere" + Esc + "[s" + Esc + "[2A" + Esc + "[u!",
        Esc + Esc + "[C" + Esc + "x" + Esc + "[?7h" + Esc + "[0m" + Esc + "[K",
        "ab\b\bc\r\n" + Esc + "[300C" + Esc + "[" + std::string(256, '9') + "m" + Esc + "[2J.",
    };
    for (const std::string& input : inputs) {
        start_text_screen(console);
        start_ansi_device();
        render(input);
        // Has to be a copy, since the restarts below reset Screen.
        const TextPage whole = Screen.Page;
        const auto whole_cursor = cursor();
        const std::uint8_t whole_attribute = Screen.CurrentAttribute;
        // Starts at 1 and stops before the size, so neither part is empty and every inner position
        // is cut once.
        for (std::size_t cut = 1; cut < input.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + input);
            start_text_screen(console);
            start_ansi_device();
            render(std::string_view(input).substr(0, cut));
            render(std::string_view(input).substr(cut));
            ASSERT_EQ(Screen.Page, whole);
            ASSERT_EQ(cursor(), whole_cursor);
            ASSERT_EQ(Screen.CurrentAttribute, whole_attribute);
        }
    }
}

// ansi_write is ansi_write_char on each byte in turn: release files and a mix dense in
// sequences, controls and bells, cut into writes of varied sizes, leave both paths (each
// on its own console) in the same state after every write.
TEST_F(AnsiDeviceTest, PieceAtATimeMatchesByteAtATime)
{
    // Screen and AnsiDevice are program-wide, so only one path can be live at a time; a Side keeps
    // the other's state until its next turn.
    struct Side {
        MemoryConsole* console;
        ScreenState screen;
        AnsiTextDevice device;
    };
    std::vector<std::string> inputs;
    for (const char* name : {"ZOLLOGO.ANS", "NIGHTJAR.ANS", "TAPEDECK.ANS", "ZOL95.NFO", "COLDWIRE.LIT"}) {
        std::ifstream file(std::string(ZOL_SOURCE_DIR) + "/sample-release/" + name, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty, and two paths agree on no bytes at all;
        // this makes it a failure.
        ASSERT_FALSE(inputs.back().empty()) << name;
    }
    // ESC, [ and ; are repeated to come up more often, so that the random bytes form many
    // sequences.
    const std::string alphabet = "\x1b\x1b\x1b[[[;;;0123456789ABCDHfJKmsu?x\a\b\n\f\r\t\x1a\x80\xdb";
    std::uint32_t seed = 1995;
    // The seed is fixed, so a failing mix comes back when the test is run again. The shift drops
    // the low bits, which repeat after short cycles in a generator of this kind.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    std::string mix;
    while (mix.size() < 200000) {
        mix += alphabet[next() % alphabet.size()];
        // Runs of up to 299 equal digits go past the 255 parameter bytes a sequence can hold; the
        // runs of w below, up to 199, wrap across rows.
        if (next() % 50 == 0) mix += std::string(next() % 300, static_cast<char>('0' + next() % 10));
        if (next() % 20 == 0) mix += std::string(next() % 200, 'w');
    }
    inputs.push_back(mix);

    MemoryConsole other;
    for (const std::string& input : inputs) {
        Side bytewise{&console, {}, {}};
        Side piecewise{&other, {}, {}};
        for (Side* side : {&bytewise, &piecewise}) {
            start_text_screen(*side->console);
            start_ansi_device();
            side->screen = Screen;
            side->device = AnsiDevice;
        }
        auto enter = [](const Side& side) {
            // Moves the layer to the side's console, but also resets Screen, so the saved state
            // has to be put back after it.
            start_text_screen(*side.console);
            Screen = side.screen;
            AnsiDevice = side.device;
        };
        std::size_t at = 0;
        while (at < input.size()) {
            // The inner draw picks a limit from 1 to 512, a power of two, and the piece is 1 to
            // that many bytes, so short writes are common and long ones still occur. It is never
            // empty, which keeps the loop moving; substr shortens the last one.
            const std::string_view piece = std::string_view(input).substr(at, 1 + next() % (1u << next() % 10));
            at += piece.size();
            enter(bytewise);
            for (char c : piece) ansi_write_char(static_cast<std::uint8_t>(c));
            // Saved before the other side is entered, which overwrites both globals.
            bytewise.screen = Screen;
            bytewise.device = AnsiDevice;
            enter(piecewise);
            ansi_write(piece);
            piecewise.screen = Screen;
            piecewise.device = AnsiDevice;

            SCOPED_TRACE("write ending at " + std::to_string(at));
            ASSERT_EQ(piecewise.screen.Page, bytewise.screen.Page);
            ASSERT_EQ(piecewise.screen.CursorColumn, bytewise.screen.CursorColumn);
            ASSERT_EQ(piecewise.screen.CursorRow, bytewise.screen.CursorRow);
            ASSERT_EQ(piecewise.screen.CurrentAttribute, bytewise.screen.CurrentAttribute);
            const AnsiTextDevice& d = piecewise.device;
            const AnsiTextDevice& e = bytewise.device;
            // The device's inner state is compared as well as the page, so a difference shows at
            // the write that caused it and not only once it reaches a cell.
            ASSERT_EQ(d.InSequence, e.InSequence);
            ASSERT_EQ(d.AnsiParams.view(), e.AnsiParams.view());
            ASSERT_EQ(d.PreviousChar, e.PreviousChar);
            ASSERT_EQ(std::make_pair(d.SavedColumn, d.SavedRow), std::make_pair(e.SavedColumn, e.SavedRow));
            ASSERT_EQ(d.ScrollCount, e.ScrollCount);
            ASSERT_EQ(d.RowEnteredByWrap, e.RowEnteredByWrap);
            ASSERT_EQ(other.tones().size(), console.tones().size());
        }
    }
    // The last side entered was on the local console `other`, which ends with this test, so the
    // layer goes back to the fixture's.
    start_text_screen(console);
}

TEST_F(AnsiDeviceTest, ChannelRendersEveryWriteBeforeItReturns)
{
    TextChannel channel{};
    assign_ansi(channel);
    // Assigning only prepares the channel; rewrite_channel opens it.
    EXPECT_FALSE(channel.Open);
    rewrite_channel(channel);
    // More than the 128-byte buffer, in one write: all of it is on the page at once.
    write_channel(channel, std::string(200, 'x'));
    // 200 characters are two rows of 80 and 40 more, so the next column is 41 on row 3.
    EXPECT_EQ(cursor(), std::make_pair(41, 3));
    write_line_channel(channel, "y");
    EXPECT_EQ(cursor(), std::make_pair(1, 4));
    close_channel(channel);
    EXPECT_FALSE(channel.Open);
    EXPECT_EQ(text_at(41, 3, 1), "y");
}

TEST_F(AnsiDeviceTest, BellSoundsForATenthOfASecond)
{
    render("\a");
    // ASSERT, because the lines below index both entries: the tone's start, and its end recorded
    // as frequency 0.
    ASSERT_EQ(console.tones().size(), 2u);
    EXPECT_EQ(console.tones()[0].frequency_hz, 440);
    EXPECT_EQ(console.tones()[1].frequency_hz, 0);
    EXPECT_EQ(console.tones()[1].time_ms - console.tones()[0].time_ms, 100u);
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
}

TEST_F(AnsiDeviceTest, BellsInABurstSoundOnce)
{
    // 1002 bells in one write make one start and one end and take 100 ms in all; sounded one by
    // one they would hold the program for over 100 seconds.
    render("\a\a" + std::string(1000, '\a'));
    EXPECT_EQ(console.tones().size(), 2u);
    EXPECT_EQ(console.now_ms(), 100u);
    // The clock is now at 199, 99 ms after the tone ended, and a bell is still swallowed. One
    // millisecond later the next one sounds, so the swallowed bell did not start the quiet time
    // again.
    wait_ms(99);
    render("\a");
    EXPECT_EQ(console.tones().size(), 2u);
    wait_ms(1);
    render("\a");
    EXPECT_EQ(console.tones().size(), 4u);
}

} // namespace
