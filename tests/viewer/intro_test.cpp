// The release viewer's intro: its lines, the bars opening onto the verse and closing
// onto the version screen, and the keys that end it.
#include <gtest/gtest.h>

#include "intro.h"
#include "key_strings.h"
#include "screen_test.h"

namespace {

// The checks work on the frames the console recorded with their times, so show_intro can run to
// its end first and any moment of it be looked up afterwards.
class IntroTest : public ScreenTest {
protected:
    // The last frame presented at or before the time.
    const PresentedFrame& frame_at(std::uint32_t time_ms) const
    {
        // A time before the first frame yields that first frame, and at least one must have been
        // presented. The loop runs on to the end, so of several frames with the same time the last
        // one wins.
        const PresentedFrame* found = &console.frames().front();
        for (const PresentedFrame& frame : console.frames())
            if (frame.time_ms <= time_ms) found = &frame;
        return *found;
    }
    static std::string text_of(const PresentedFrame& frame, int column, int row, int length)
    {
        std::string text;
        // Columns and rows count from 1: column 30 of row 12 is cell 11 * 80 + 29 = 909.
        for (int i = 0; i < length; ++i) text += static_cast<char>(frame.page[(row - 1) * 80 + column - 1 + i].character);
        return text;
    }
    static int attr_of(const PresentedFrame& frame, int column, int row)
    {
        return frame.page[(row - 1) * 80 + column - 1].attribute;
    }
    // A bar is three rows high and the argument is its top row, so 11 means rows 11 to 13. A
    // failed assertion leaves only this helper; the calling test goes on.
    static void expect_bar(const PresentedFrame& frame, int row)
    {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(frame.page[(row - 1) * 80 + column - 1], (TextCell{220, 0x0F})) << row;
            const TextCell middle = frame.page[row * 80 + column - 1];
            if (middle.attribute != 0x71) { // the version texts stand on the middle row
                ASSERT_EQ(middle, (TextCell{219, 0x77})) << row + 1;
            }
            ASSERT_EQ(frame.page[(row + 1) * 80 + column - 1], (TextCell{223, 0x08})) << row + 2;
        }
    }
};

TEST(IntroLines, HaveTheirLengthsAndLeadingBlanks)
{
    const int lengths[] = {70, 69, 70, 70, 69, 68, 68, 71};
    const int blanks[] = {12, 12, 12, 12, 12, 12, 13, 11};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(static_cast<int>(IntroLines[i].size()), lengths[i]);
        EXPECT_EQ(static_cast<int>(IntroLines[i].find_first_not_of(' ')), blanks[i]);
    }
    // The separator must be the single byte FA, as the screen holds one byte per cell.
    EXPECT_EQ(CreditLine.size(), 49u);
    EXPECT_NE(CreditLine.find(" \xFA "), std::string_view::npos);
}

TEST_F(IntroTest, BarsOpenOntoTheVerseAndCloseOntoTheVersionScreen)
{
    type_keys("k", 10000);
    show_intro();

    // Just before the opening the two bars touch, on rows 11 to 13 and 14 to 16.
    const PresentedFrame& opening = frame_at(1999);
    expect_bar(opening, 11);
    expect_bar(opening, 14);
    EXPECT_EQ(text_of(opening, 30, 12, 19), "v i s t r e l \xFA v 1");
    EXPECT_EQ(attr_of(opening, 30, 12), 0x71);

    // the widest frame, held until the key: nothing below row 20
    const PresentedFrame& open = frame_at(9999);
    expect_bar(open, 7);
    expect_bar(open, 18);
    for (int line = 0; line < 8; ++line) {
        EXPECT_EQ(text_of(open, 1, 10 + line, static_cast<int>(IntroLines[line].size())), IntroLines[line]);
        // The mask drops the top attribute bit, so the check accepts it set or clear and compares
        // only the other seven.
        EXPECT_EQ(attr_of(open, 20, 10 + line) & 0x7F, 0x04);
    }
    for (int row = 21; row <= 25; ++row) EXPECT_EQ(text_of(open, 1, row, 80), std::string(80, ' '));

    // frame 2 of the closing: four lines between bars on rows 9-11 and 16-18
    const PresentedFrame& closing = frame_at(10000 + 250);
    expect_bar(closing, 9);
    expect_bar(closing, 16);
    // The verse travels with the upper bar: its first line has moved from row 10 to 12, and the
    // lower bar leaves room for only four lines.
    EXPECT_EQ(text_of(closing, 1, 12, 70), IntroLines[0]);
    EXPECT_EQ(text_of(closing, 1, 15, 70), IntroLines[3]);

    // One millisecond before the version screen's three seconds are over.
    const PresentedFrame& version = frame_at(10000 + 400 + 2999);
    EXPECT_EQ(text_of(version, 30, 12, 19), "vistrel version 1.O");
    EXPECT_EQ(text_of(version, 15, 15, 49), CreditLine);
    EXPECT_EQ(attr_of(version, 15, 15), 0x71);

    EXPECT_EQ(console.now_ms(), 10000u + 400 + 3000 + 100);
    for (const TextCell& cell : Screen.Page) ASSERT_EQ(cell, (TextCell{32, 0x00}));
}

TEST_F(IntroTest, KeyRules)
{
    const std::string& up = Keys::Up;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::uint32_t>> keys;
        std::uint32_t ends_ms;
    };
    // The 3500 after the wait is 400 of closing, 3000 of version screen and 100 at the end. A key
    // at 2200 does not cut the opening short: the wait ends at 2500, when its frames are done.
    const std::vector<Case> cases = {
        {"a key in the first two seconds is thrown away", {{"a", 500}, {"b", 10000}}, 10000 + 3500},
        {"a key during the opening frames ends the wait at once", {{"a", 2200}}, 2500 + 3500},
        {"an extended key: its second code is thrown away later", {{up, 2200}}, 2500 + 3500},
        {"keys during the closing never reach the caller", {{"a", 2200}, {"bc", 3000}, {up, 5500}}, 2500 + 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a clock starting at zero and an empty key queue.
        MemoryConsole fresh;
        start_text_screen(fresh);
        for (const auto& [keys, at] : c.keys) fresh.type_keys(keys, at);
        show_intro();
        EXPECT_EQ(fresh.now_ms(), c.ends_ms);
        EXPECT_EQ(fresh.keys_left(), 0u);
        EXPECT_FALSE(key_waiting());
    }
    // The last case's console is gone by now, so the screen goes back to the fixture's own.
    start_text_screen(console);
}

} // namespace
