// The main menu: the highlight's colours by distance, the keys that move it (an arrow
// key's two bytes taking two passes), the quit item, running a form and redrawing, and
// the menu image's border and cells the menu relies on.
#include <gtest/gtest.h>

#include "app_reset.h"
#include "app_state.h"
#include "images.h"
#include "key_strings.h"
#include "main_menu.h"
#include "menu_screen.h"
#include "screen_test.h"
#include "uncrunch.h"

namespace {

class MainMenuTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        reset_app_state();
        // after the opening the current attribute is red on black
        set_text_colour(4);
    }
    // Runs the menu on the scripted keys; it must end by itself.
    void run_menu(std::string_view keys)
    {
        type_keys(keys);
        main_menu();
        EXPECT_EQ(console.keys_left(), 0u);
    }
    static std::vector<int> item_colours()
    {
        return {attr_at(68, 18), attr_at(69, 19), attr_at(68, 20), attr_at(69, 21), attr_at(66, 22)};
    }
};

TEST_F(MainMenuTest, HighlightColoursFollowTheDistance)
{
    App.MenuIndex = 2;
    draw_menu_items();
    EXPECT_EQ(item_colours(), (std::vector<int>{8, 7, 15, 7, 8}));
    App.MenuIndex = 0;
    draw_menu_items();
    EXPECT_EQ(item_colours(), (std::vector<int>{15, 7, 8, 8, 8}));
    EXPECT_EQ(text_at(66, 22, 13), "Quit Re Ve RU");
}

TEST_F(MainMenuTest, KeysMoveTheHighlight)
{
    struct Case {
        const char* name;
        std::string keys; // before the final Escape
        int index;
    };
    const std::string& up = Keys::Up;
    const std::string& down = Keys::Down;
    const std::vector<Case> cases = {
        {"up from the first item wraps to Quit", up, 4},
        {"down from Quit wraps to the first", up + down, 0},
        {"down twice", down + down, 2},
        {"typed P and H move like arrows", "PPPH", 2},
        {"K, M and other characters do nothing", "KMx\x08", 0},
        {"Escape inside a form leads back to the menu", "\r\x1b", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_app_state();
        run_menu(c.keys + "\x1b");
        EXPECT_EQ(App.MenuIndex, c.index);
        EXPECT_EQ(App.KeyFlags.escape, 1);
    }
}

TEST_F(MainMenuTest, AnArrowTakesTwoPasses)
{
    run_menu(Keys::Down + "\x1b");
    // one frame per pass: initial, after the 0 (unchanged, not presented again),
    // after the scan byte (moved), then the Escape
    const auto& frames = console.frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].page[17 * 80 + 67].attribute, 15);
    EXPECT_EQ(frames[1].page[18 * 80 + 68].attribute, 15);
}

TEST_F(MainMenuTest, QuitItemEndsTheMenu)
{
    run_menu(Keys::Up + "\r");
    EXPECT_EQ(App.MenuIndex, 4);
    EXPECT_EQ(App.KeyFlags.escape, 1);
    EXPECT_FALSE(Screen.CursorVisible);
}

TEST_F(MainMenuTest, EnterRunsTheFormWithTheCursorShownThenRedrawsTheMenu)
{
    run_menu("\r\x1b\x1b"); // Enter on MuSIC app, Escape in its first field, Escape
    bool form_shown = false;
    for (const PresentedFrame& frame : console.frames())
        if (frame.cursor_visible && frame.cursor_column == 14 && frame.cursor_row == 4) form_shown = true;
    EXPECT_TRUE(form_shown); // the cursor waited in the handle field
    EXPECT_FALSE(Screen.CursorVisible);
    EXPECT_EQ(attr_at(68, 18), 15);
    EXPECT_EQ(cell_at(80, 22).character, 179);
}

TEST_F(MainMenuTest, DrawsTheMissingBorderInLightRed)
{
    run_menu("\x1b");
    EXPECT_EQ(cell_at(80, 22).character, 179);
    EXPECT_EQ(attr_at(80, 22), 12);
}

TEST(MenuScreenImage, HoldsWhatTheMenuRelieson)
{
    TextPage page{};
    page.fill(TextCell{32, 0});
    uncrunch(MenuScreen.bytes, page);
    auto at = [&](int column, int row) { return page[(row - 1) * 80 + column - 1]; };
    auto text = [&](int column, int row, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>(at(column + i, row).character);
        return s;
    };
    // item texts in dark grey where the menu draws them
    const struct { const char* text; int column, row; } items[] = {
        {"MuSIC app", 68, 18}, {"Art app", 69, 19}, {"Coder app", 68, 20}, {"LiT app", 69, 21}};
    for (const auto& item : items) {
        EXPECT_EQ(text(item.column, item.row, static_cast<int>(strlen(item.text))), item.text);
        for (int i = 0; i < static_cast<int>(strlen(item.text)); ++i)
            EXPECT_EQ(at(item.column + i, item.row).attribute & 0x0F, 8);
    }
    // a 13-character text of its own on row 22, columns 66-78
    EXPECT_NE(at(66, 22).character, 32);
    EXPECT_NE(at(78, 22).character, 32);
    // the right border missing on row 22, the left one light red
    EXPECT_EQ(at(79, 22).character, 32);
    EXPECT_EQ(at(80, 22).character, 32);
    EXPECT_EQ(at(64, 22).attribute & 0x0F, 12);
    // box borders on rows 17 and 23
    for (int column = 64; column <= 80; ++column) {
        EXPECT_NE(at(column, 17).character, 32);
        EXPECT_NE(at(column, 23).character, 32);
    }
    // nothing visible on rows 1-2, 24-25
    for (int row : {1, 2, 24, 25})
        for (int column = 1; column <= 80; ++column) EXPECT_EQ(at(column, row).character, 32) << row;
}

} // namespace
