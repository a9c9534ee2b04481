// The release viewer's screen images: the list screen's logo and frame, and the end
// screen kept in its corner above the prompt.
#include <gtest/gtest.h>

#include "images.h"
#include "decoded_image.h"
#include "uncrunch.h"

namespace {

// A page that tells written cells from unwritten ones.
constexpr TextCell Unwritten{1, 0x55};


bool visible(const TextCell& cell) { return cell != Unwritten && cell.character != ' ' && cell.character != 0; }

TEST(ListScreenImage, HoldsTheLogoAndTheListFrame)
{
    const TextPage page = decoded(ListScreen, Unwritten);
    int logo_cells = 0;
    for (int row = 1; row <= 15; ++row)
        for (int column = 1; column <= 80; ++column) logo_cells += visible(at(page, column, row));
    EXPECT_GT(logo_cells, 300);
    for (int column = 1; column <= 80; ++column) EXPECT_FALSE(visible(at(page, column, 16))) << column;
    // the window's rows: brackets in dark grey on black, blanks between, which the
    // list rows are drawn over
    for (int row = 17; row <= 21; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(at(page, 1, row), (TextCell{'[', 0x08}));
        EXPECT_EQ(at(page, 80, row), (TextCell{']', 0x08}));
        for (int column = 2; column <= 79; ++column) ASSERT_EQ(at(page, column, row).character, ' ') << column;
    }
    // the ticker's row and the rest stay as the screen was
    for (int row = 22; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) ASSERT_EQ(at(page, column, row), Unwritten) << row;
}

TEST(EndScreenImage, StaysInTheCornerAboveThePrompt)
{
    const TextPage page = decoded(EndScreen, Unwritten);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            const TextCell& cell = at(page, column, row);
            if (row > 9 || column > 41) {
                ASSERT_FALSE(visible(cell)) << column << "," << row;
            }
            if (row <= 6 && visible(cell)) { // the logo is line drawing
                ASSERT_NE(std::string_view("_|\\").find(static_cast<char>(cell.character)), std::string_view::npos)
                    << column << "," << row;
            }
        }
    for (int row = 1; row <= 9; ++row) {
        int shown = 0;
        for (int column = 1; column <= 41; ++column) shown += visible(at(page, column, row));
        EXPECT_GT(shown, 5) << row;
    }
    // the credit lines are letter-spaced
    for (int row = 7; row <= 9; ++row) EXPECT_EQ(at(page, 2, row).character, ' ') << row;
}

} // namespace
