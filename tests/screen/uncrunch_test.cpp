// The crunched screen images: every code decoded, long runs and row rules, the page's
// end, and crunching round trips to the same page.
#include <gtest/gtest.h>

#include <vector>

#include "crunch.h"
#include "images.h"
#include "uncrunch.h"

namespace {

TextPage page_of(std::initializer_list<TextCell> first_cells)
{
    TextPage page{};
    page.fill(TextCell{32, 0});
    int i = 0;
    for (const TextCell& cell : first_cells) page[i++] = cell;
    return page;
}

TextPage decoded(const std::vector<std::uint8_t>& bytes, int destination = 0)
{
    TextPage page{};
    page.fill(TextCell{32, 0});
    uncrunch(bytes, page, destination);
    return page;
}

TEST(Uncrunch, DecodesEveryCode)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::pair<int, TextCell>> expected; // cell index and its content
    };
    const std::vector<Case> cases = {
        {"first character is black on black", {'A'}, {{0, {'A', 0x00}}}},
        {"foreground then background", {14, 17, 'x'}, {{0, {'x', 0x1E}}}},
        {"background keeps foreground", {9, 20, 'x', 22, 'y'}, {{0, {'x', 0x49}}, {1, {'y', 0x69}}}},
        {"one space from 25,0", {7, 'a', 25, 0, 'b'}, {{1, {32, 0x07}}, {2, {'b', 0x07}}}},
        {"26,n,x writes n+1 copies", {12, 26, 2, 'z', 'q'}, {{0, {'z', 0x0C}}, {2, {'z', 0x0C}}, {3, {'q', 0x0C}}}},
        {"blink toggles and survives colour codes", {27, 3, 18, 'b', 27, 'c'}, {{0, {'b', 0xA3}}, {1, {'c', 0x23}}}},
        {"codes 28-31 change nothing", {7, 28, 29, 30, 31, 'k'}, {{0, {'k', 0x07}}}},
        {"new line goes one row below the line start", {'a', 24, 'b'}, {{0, {'a', 0}}, {80, {'b', 0}}}},
        {"cut-short run is not written", {7, 'a', 26, 5}, {{0, {'a', 7}}, {1, {32, 0}}}},
        {"cut-short space run is not written", {7, 'a', 25}, {{0, {'a', 7}}, {1, {32, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextPage page = decoded(c.bytes);
        for (const auto& [index, cell] : c.expected) EXPECT_EQ(page[index], cell) << "cell " << index;
    }
}

TEST(Uncrunch, LongRunsAndRowRules)
{
    // 26,255,x writes 256 copies: three full rows and 16 cells of the fourth.
    TextPage page = decoded({26, 255, 'x'});
    EXPECT_EQ(page[255].character, 'x');
    EXPECT_EQ(page[256].character, 32);

    // After exactly 80 cells the current cell is column 1 of row 2 already; the 24 that
    // follows moves to that same cell, not a row further.
    page = decoded({26, 79, '-', 24, 'n'});
    EXPECT_EQ(page[80].character, 'n');
    EXPECT_EQ(page[160].character, 32);
}

TEST(Uncrunch, LengthZeroAndPageEnd)
{
    TextPage page = decoded({});
    EXPECT_EQ(page, page_of({}));

    // A run from the last cell must not write past the page.
    page = decoded({26, 9, '#'}, PageCells - 1);
    EXPECT_EQ(page[PageCells - 1].character, '#');
}

TEST(Uncrunch, NeitherCursorNorAttributeChange)
{
    Screen = ScreenState{};
    Screen.CursorColumn = 7;
    Screen.CurrentAttribute = 0x1E;
    uncrunch(std::vector<std::uint8_t>{4, 'A', 24, 'B'}, Screen.Page);
    EXPECT_EQ(Screen.CursorColumn, 7);
    EXPECT_EQ(Screen.CurrentAttribute, 0x1E);
}

TEST(Crunch, RoundTripIsIdentity)
{
    TextPage page{};
    page.fill(TextCell{32, 0});
    // every glyph, in many attributes, with runs of every kind
    for (int i = 0; i < 256; ++i) page[i] = TextCell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i)};
    for (int i = 300; i < 700; ++i) page[i] = TextCell{219, 0x8C};
    for (int i = 800; i < 830; ++i) page[i] = TextCell{32, 0x17};
    page[1999] = TextCell{'z', 0x0F};
    EXPECT_EQ(decoded(crunch(page)), page);
}

TEST(Crunch, LeavesTrailingBlanksUnwritten)
{
    TextPage page = page_of({{'a', 7}});
    page[80] = TextCell{'b', 7};
    // 'a', new line, 'b': no colour code repeated, nothing after row 2
    EXPECT_EQ(crunch(page), (std::vector<std::uint8_t>{7, 'a', 24, 'b'}));
}

} // namespace
