// The curtain and logo frames as the programs carry them, decoded.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "images.h"
#include "opening_images.h"
#include "decoded_image.h"
#include "uncrunch.h"

namespace {

// An image that draws exactly this pair, a space with attribute 0, looks as if it had skipped the
// cell.
constexpr TextCell Unwritten{32, 0};


bool row_written(const TextPage& page, int row)
{
    for (int column = 1; column <= 80; ++column)
        if (at(page, column, row) != Unwritten) return true;
    return false;
}

// The rows an image writes, as ranges ("2-4 21-23").
std::string written_rows(const TextPage& page)
{
    std::string rows;
    for (int row = 1; row <= 25; ++row) {
        if (!row_written(page, row)) continue;
        // Stretches the range over the written rows that follow, so touching bars merge: rows
        // 10-12 and 13-15 give "10-15".
        int last = row;
        while (last < 25 && row_written(page, last + 1)) ++last;
        if (!rows.empty()) rows += ' ';
        rows += std::to_string(row);
        rows += '-';
        rows += std::to_string(last);
        row = last;
    }
    return rows;
}

// The first and the last row an image writes.
std::string row_span(const TextPage& page)
{
    // Rows count from 1, so 0 means none found yet and a blank page gives "0-0". Blank rows
    // between the first and the last go unnoticed here.
    int first = 0, last = 0;
    for (int row = 1; row <= 25; ++row)
        if (row_written(page, row)) {
            if (first == 0) first = row;
            last = row;
        }
    return std::to_string(first) + "-" + std::to_string(last);
}

TEST(CurtainFrames, BarsOpenFromTheMiddle)
{
    const std::array<std::string, 10> rows = {
        "10-15" /* touching */, "9-11 14-16", "8-10 15-17", "7-9 16-18", "6-8 17-19",
        "5-7 18-20", "4-6 19-21", "3-5 20-22", "2-4 21-23", "2-4 22-24"};
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const TextPage page = decoded(*CurtainFrames[frame - 1]);
        // The upper bar's top climbs from row 10 in frame 1 to row 2 in frame 9 and stays; the
        // lower one's sinks from 13 to 22.
        const int upper = frame < 9 ? 11 - frame : 2;
        const int lower = 12 + frame;
        EXPECT_EQ(written_rows(page), rows[frame - 1]);
        for (int top : {upper, lower})
            for (int column = 1; column <= 80; ++column) {
                // Each bar is a lower half block, a full block and an upper half block in code
                // page 437, going from white to dark grey.
                EXPECT_EQ(at(page, column, top), (TextCell{220, 0x0F}));
                EXPECT_EQ(at(page, column, top + 1), (TextCell{219, 0x07}));
                EXPECT_EQ(at(page, column, top + 2), (TextCell{223, 0x08}));
            }
    }
    // the upper bar has stopped: the last frame moves the lower bar alone
    const TextPage nine = decoded(CurtainFrame9), ten = decoded(CurtainFrame10);
    // The lower bar of frame 9 begins on row 21, so the comparison stops just above it.
    for (int row = 1; row <= 20; ++row)
        for (int column = 1; column <= 80; ++column) EXPECT_EQ(at(nine, column, row), at(ten, column, row));
}

TEST(LogoFrames, WordsSlideInAndEndOnTheMenusLogo)
{
    const TextPage menu = decoded(MenuScreen);
    TextPage previous{};
    // Frame 1 is compared with a blank page, so it too must draw something.
    previous.fill(Unwritten);
    for (int frame = 1; frame <= 32; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const TextPage page = decoded(*LogoFrames[frame - 1]);
        EXPECT_EQ(row_span(page), frame == 1 ? "9-14" : frame < 8 ? "9-16" : "3-16");
        EXPECT_NE(page, previous) << "every frame moves";
        previous = page;
    }
    // frame 1: the middle word's first two columns at the right edge
    const TextPage first = decoded(LogoFrame1);
    // One past the last column, so a page with nothing in these rows cannot pass.
    int left = 81;
    for (int row = 9; row <= 14; ++row)
        for (int column = 1; column <= 80; ++column)
            if (at(first, column, row) != Unwritten) left = std::min(left, column);
    EXPECT_EQ(left, 79);
    // frame 32: the logo exactly where the menu screen has it
    const TextPage last = decoded(LogoFrame32);
    // Only rows 3-16 are held against the menu; the others must be blank, whatever the menu shows
    // there.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            EXPECT_EQ(at(last, column, row), row >= 3 && row <= 16 ? at(menu, column, row) : Unwritten)
                << column << "," << row;
}

} // namespace
