#include "opening_frames.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr TextCell Unwritten{32, 0};

void bar(TextPage& page, int top_row)
{
    constexpr std::array<TextCell, 3> Rows = {{{220, 0x0F}, {219, 0x07}, {223, 0x08}}};
    for (int i = 0; i < 3; ++i)
        for (int column = 0; column < ScreenColumns; ++column) page[(top_row - 1 + i) * ScreenColumns + column] = Rows[i];
}

// A word of the logo: the rows it fills on the menu screen, the edge it comes from
// and the frame in which its first two columns show at that edge.
struct LogoWord {
    int first_row;
    int last_row;
    bool from_right;
    int entry_frame;
};

//                                  rows    from right  enters
constexpr std::array<LogoWord, 3> Words = {{
    {3, 8, false, 8},   // top word, last of the three
    {9, 14, true, 1},   // middle word, first
    {15, 16, false, 2}, // bottom word, right behind it
}};

// Columns (1-based) of the leftmost and rightmost written cell of the word.
std::pair<int, int> word_extent(const TextPage& menu, const LogoWord& word)
{
    int left = ScreenColumns + 1;
    int right = 0;
    for (int row = word.first_row; row <= word.last_row; ++row)
        for (int column = 1; column <= ScreenColumns; ++column)
            if (menu[(row - 1) * ScreenColumns + column - 1] != Unwritten) {
                left = std::min(left, column);
                right = std::max(right, column);
            }
    return {left, right};
}

// How far the word lies from its place in the frame: the whole entry distance at the
// entry frame, easing out towards 0 at the last frame, and always at least one column
// per remaining frame so that it moves in every frame.
int word_offset(int entry_offset, int entry_frame, int frame)
{
    const double t = static_cast<double>(frame - entry_frame) / (LogoFrameCount - entry_frame);
    const double remaining = (1.0 - t) * (1.0 - t);
    const int distance = std::abs(entry_offset);
    int columns = static_cast<int>(std::lround(distance * remaining));
    columns = std::min(distance, std::max(columns, LogoFrameCount - frame));
    return entry_offset < 0 ? -columns : columns;
}

} // namespace

TextPage curtain_frame(int frame)
{
    TextPage page{};
    page.fill(Unwritten);
    bar(page, std::max(11 - frame, 2));
    bar(page, 12 + frame);
    return page;
}

TextPage logo_frame(const TextPage& menu_screen, int frame)
{
    TextPage page{};
    page.fill(Unwritten);
    for (const LogoWord& word : Words) {
        if (frame < word.entry_frame) continue;
        const auto [left, right] = word_extent(menu_screen, word);
        if (left > right) continue;
        // entering, the word shows its first two columns at the right edge, or its
        // last two at the left edge
        const int entry_offset = word.from_right ? (ScreenColumns - 1) - left : 2 - right;
        const int offset = word_offset(entry_offset, word.entry_frame, frame);
        for (int row = word.first_row; row <= word.last_row; ++row)
            for (int column = left; column <= right; ++column) {
                const int shown = column + offset;
                if (shown < 1 || shown > ScreenColumns) continue;
                page[(row - 1) * ScreenColumns + shown - 1] = menu_screen[(row - 1) * ScreenColumns + column - 1];
            }
    }
    return page;
}
