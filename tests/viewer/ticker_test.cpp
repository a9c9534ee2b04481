// The ticker under the list: where its first characters come, a key ending the call
// after its step, and fourteen sweeps showing the text in place before it starts over.
#include <gtest/gtest.h>

#include "screen_test.h"
#include "ticker.h"

namespace {

// One step of the ticker lasts 75 ms on the console's clock; the times expected below are whole
// multiples of it.
constexpr int StepMs = 75;
// A sweep is 50 steps, 3750 ms, and a call that starts at column 1 with no key pressed lasts
// exactly that long.
constexpr int SweepMs = 50 * StepMs;

class TickerTest : public ScreenTest {
protected:
    TickerState ticker{};
    static const TextCell& frame_cell(const PresentedFrame& frame, int column, int row)
    {
        // Columns and rows count from 1 but the page is one flat array from 0: column 17 of row 23
        // is index 22 x 80 + 16 = 1776.
        return frame.page[(row - 1) * ScreenColumns + column - 1];
    }
};

TEST_F(TickerTest, FirstCharactersComeAtColumns17To21AfterFiveEmptySteps)
{
    type_keys("k", 376); // pressed during the sixth step
    run_ticker(ticker);
    // A key does not cut a step short: 376 ms falls in the step from 375 to 450 ms, so the call
    // returns at 450, six steps on, with the column moved from 1 to 7 and the position from -4 to
    // 2.
    EXPECT_EQ(console.now_ms(), 6u * StepMs);
    EXPECT_EQ(ticker.TickerColumn, 7);
    EXPECT_EQ(ticker.TickerPos, 2);
    for (const PresentedFrame& frame : console.frames()) {
        if (frame.time_ms >= 375) break;
        for (int column = 1; column <= 80; ++column) ASSERT_EQ(frame_cell(frame, column, 23).character, ' ');
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(cell_at(17 + k, 23).character, static_cast<std::uint8_t>(TickerText[k]));
        EXPECT_EQ(attr_at(17 + k, 23), TickerRamp[k]);
    }
}

TEST_F(TickerTest, AKeyEndsTheCallAfterItsStep)
{
    struct Case {
        const char* name;
        std::uint32_t key_ms;
        std::uint32_t returns_ms;
        int column, sweep;
    };
    // A key at 1000 ms falls in step 14, which ends at 1050 with the column at 1 + 14 = 15. One at
    // 3700 falls in step 50, so the column wraps to 1 and the sweep becomes 2.
    const std::vector<Case> cases = {
        {"mid-sweep: the column is kept", 1000, 1050, 15, 1},
        {"in the last step: the sweep still completes", 3700, 3750, 1, 2},
        {"a key waiting from before: one step", 0, 75, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_text_screen(console);
        ticker = TickerState{};
        const std::uint32_t start = console.now_ms();
        type_keys("k", start + c.key_ms);
        run_ticker(ticker);
        EXPECT_EQ(console.now_ms() - start, c.returns_ms);
        EXPECT_EQ(ticker.TickerColumn, c.column);
        EXPECT_EQ(ticker.TickerSweep, c.sweep);
        EXPECT_EQ(ticker.TickerPos, c.column + 50 * (c.sweep - 1) - 5);
        // The ticker only notices the key and leaves it waiting; unless it is taken here, it would
        // end the next case after one step.
        read_key();
    }
    // the next call goes on from the kept column to the end of the sweep
    ticker = TickerState{1, -4, 1};
    type_keys("k", console.now_ms() + 1000);
    run_ticker(ticker);
    read_key();
    const std::uint32_t start = console.now_ms();
    run_ticker(ticker);
    // The first call made 14 steps and stopped at column 15, so 51 - 15 = 36 steps, 2700 ms,
    // complete the sweep.
    EXPECT_EQ(console.now_ms() - start, (51u - 15u) * StepMs);
    EXPECT_EQ(ticker.TickerSweep, 2);
}

TEST_F(TickerTest, FourteenSweepsShowTheTextInPlaceAndStartOver)
{
    const TextPage start_page = Screen.Page;
    for (int sweep = 1; sweep <= 14; ++sweep) {
        SCOPED_TRACE(sweep);
        run_ticker(ticker);
        EXPECT_EQ(console.now_ms(), static_cast<std::uint32_t>(sweep * SweepMs));
        EXPECT_EQ(ticker.TickerColumn, 1);
        EXPECT_EQ(ticker.TickerSweep, sweep == 14 ? 1 : sweep + 1);
        EXPECT_EQ(ticker.TickerPos, sweep == 14 ? -4 : 50 * sweep - 4);
        for (int column = 11; column <= 61; ++column) ASSERT_EQ(cell_at(column, 23).character, ' ') << column;
    }
    for (const PresentedFrame& frame : console.frames()) {
        const int sweep = static_cast<int>(frame.time_ms / SweepMs) + 1;
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                const std::uint8_t shown = frame_cell(frame, column, row).character;
                if (row != 23 || column < 12 || column > 61) {
                    ASSERT_EQ(shown, start_page[(row - 1) * 80 + column - 1].character) << column << "," << row;
                    continue;
                }
                // every character has its fixed column within its sweep
                const int index = column - 16 + 50 * (sweep - 1);
                // Blanks are let through before the lookup because the index can lie outside the
                // text: column 12 of the first sweep gives -4. Sweeps join without a gap, as
                // column 61 of the first gives 45 and column 12 of the second 46.
                if (shown != ' ') {
                    ASSERT_GE(index, 1);
                    ASSERT_EQ(shown, static_cast<std::uint8_t>(TickerText[index - 1]))
                        << "t=" << frame.time_ms << " column " << column;
                }
            }
    }
    // the first sweep of the next cycle shows the start of the text again
    type_keys("k", console.now_ms() + 376);
    run_ticker(ticker);
    // Column 20 holds the first character of the text that is not a blank, so an empty row cannot
    // pass.
    EXPECT_EQ(cell_at(20, 23).character, static_cast<std::uint8_t>(TickerText[3]));
}

TEST(TickerText, BeginsWithThreeBlanksAndEndsWithTwenty)
{
    EXPECT_EQ(TickerText.substr(0, 4).find_first_not_of(' '), 3u);
    // The last character that is not a blank stands 21 from the end, which leaves exactly 20
    // blanks after it.
    EXPECT_EQ(TickerText.find_last_not_of(' '), TickerText.size() - 21);
    EXPECT_NE(TickerText.find("zolapp"), std::string_view::npos);
}

} // namespace
