#include "ticker.h"

#include "text_screen.h"

namespace {

constexpr int SweepSteps = 50;
constexpr int CycleEndPos = 696; // reached exactly when the fourteenth sweep ends

// One move of the comet by one column.
void ticker_step(TickerState& ticker)
{
    goto_cell(ticker.TickerColumn + 10, TickerRow);
    write_text(' '); // the character the last step left at the tail
    goto_cell(ticker.TickerColumn + 11, TickerRow);
    for (int k = 0; k < static_cast<int>(TickerRamp.size()); ++k) {
        set_text_colour(TickerRamp[k]);
        // the same as TickerColumn + k <= 50: nothing right of column 61
        if (ticker.TickerPos >= 1 && ticker.TickerPos + k <= SweepSteps * ticker.TickerSweep - 5)
            write_text(static_cast<std::uint8_t>(TickerText[ticker.TickerPos + k - 1]));
        wait_ms(TickerStepWaitMs);
    }
    ++ticker.TickerPos;
    ++ticker.TickerColumn;
    if (ticker.TickerColumn == SweepSteps + 1) {
        goto_cell(61, TickerRow);
        write_text(' ');
    }
}

} // namespace

void run_ticker(TickerState& ticker)
{
    // The key-waiting flag: set by a step that found a key, false between calls.
    bool key_was_waiting = false;
    do {
        ticker_step(ticker);
        if (key_waiting()) key_was_waiting = true;
    } while (ticker.TickerColumn != SweepSteps + 1 && !key_was_waiting);
    // a call that ended on a key keeps its column: the next one goes on from there
    if (ticker.TickerColumn == SweepSteps + 1) {
        ++ticker.TickerSweep;
        ticker.TickerColumn = 1;
    }
    if (ticker.TickerPos == CycleEndPos) ticker = TickerState{};
}
