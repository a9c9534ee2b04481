// The window's layout: the picture scaled by whole numbers and centred, the first size
// as the largest picture's 4:3 frame, and blinking at the VGA rate.
#include <gtest/gtest.h>

#include "window_layout.h"

namespace {

// The picture keeps square pixels at the largest whole scale that fits, centred; the
// window opens as the 4:3 frame around it.
TEST(WindowLayout, ScalesByWholeNumbersAndCentres)
{
    struct Case {
        int width, height;
        PictureRect expected;
    };
    const Case cases[] = {
        {720, 400, {0, 0, 720, 400, 1}},
        {720, 540, {0, 70, 720, 400, 1}},     // the 4:3 frame: bars above and below
        {1439, 799, {359, 199, 720, 400, 1}}, // one pixel short of the double
        {1440, 1080, {0, 140, 1440, 800, 2}},
        {1920, 1080, {240, 140, 1440, 800, 2}}, // a wide screen: bars at the sides too
        {2160, 1620, {0, 210, 2160, 1200, 3}},
        {3840, 2160, {120, 80, 3600, 2000, 5}},
        {700, 300, {-10, -50, 720, 400, 1}}, // too small: the middle shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const PictureRect rect = picture_rect(c.width, c.height);
        EXPECT_EQ(rect.x, c.expected.x);
        EXPECT_EQ(rect.y, c.expected.y);
        EXPECT_EQ(rect.width, c.expected.width);
        EXPECT_EQ(rect.height, c.expected.height);
        EXPECT_EQ(rect.scale, c.expected.scale);
    }
}

// The picture at the largest whole scale the desktop holds, in its 4:3 frame as far as
// the desktop's height allows.
TEST(WindowLayout, FirstOpensAsTheFourByThreeFrameOfTheLargestPicture)
{
    struct Case {
        int usable_width, usable_height, width, height;
    };
    const Case cases[] = {
        {1024, 768, 720, 540},    {1440, 1080, 1440, 1080}, {1600, 1200, 1440, 1080}, // the whole frame
        {1439, 1080, 720, 540},   {1440, 799, 720, 540},                              // the double just misses
        {1920, 1050, 1440, 1050}, {2560, 1400, 2160, 1400}, {3840, 2100, 3600, 2100}, // the frame cut
        {640, 480, 720, 480},     {600, 300, 720, 400},                               // the picture at least
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable_width << " x " << c.usable_height);
        const WindowSize size = first_window_size(c.usable_width, c.usable_height);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

// At 70 Hz the cursor shows for 8 frames (114.3 ms) and hides for 8; blinking
// characters show for 16 (228.6 ms) and hide for 16.
TEST(WindowLayout, BlinksAtTheVgaRate)
{
    struct Case {
        std::uint32_t elapsed_ms;
        bool characters, cursor;
        std::uint32_t next_change_ms;
    };
    const Case cases[] = {
        {0, true, true, 115},    {114, true, true, 115},         {115, true, false, 229},  {228, true, false, 229},
        {229, false, true, 343}, {342, false, true, 343},        {343, false, false, 458}, {457, false, false, 458},
        {458, true, true, 572},  {10'000, false, false, 10'058}, // frame 700: both in their hidden halves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed_ms);
        const BlinkPhase phase = blink_phase(c.elapsed_ms);
        EXPECT_EQ(phase.characters_shown, c.characters);
        EXPECT_EQ(phase.cursor_shown, c.cursor);
        EXPECT_EQ(next_blink_change_ms(c.elapsed_ms), c.next_change_ms);
        EXPECT_NE(blink_phase(c.next_change_ms), phase);
        EXPECT_EQ(blink_phase(c.next_change_ms - 1), phase);
    }
}

} // namespace
