// Palette fades: a step's rounding, fading out and in again restoring the colours at
// their pace, and a black palette staying black.
#include <gtest/gtest.h>

#include "palette_fade.h"
#include "screen_test.h"

namespace {

Palette filled(std::uint8_t value)
{
    Palette palette{};
    palette.fill(value);
    return palette;
}

TEST(FadeStep, RoundsHalvesUp)
{
    Palette palette{};
    palette[0] = 63;
    palette[1] = 1;
    palette[2] = 0;
    palette[3] = 2;
    // application: step 10 of 20 is factor 0.5 either way
    for (bool out : {false, true}) {
        const Palette half = fade_step(palette, 10, 20, out);
        EXPECT_EQ(half[0], 32);
        EXPECT_EQ(half[1], 1);
        EXPECT_EQ(half[2], 0);
    }
    // viewer: step 5 of 25 fading in is factor 0.2
    const Palette fifth = fade_step(palette, 5, 25, false);
    EXPECT_EQ(fifth[0], 13);
    EXPECT_EQ(fifth[3], 0);
}

using FadeTest = ScreenTest;

TEST_F(FadeTest, FadeOutThenInRestoresAndPaces)
{
    Palette saved{};
    read_palette(saved);
    const Palette caller_copy = saved;

    fade_palette(saved, 1, ApplicationFade);
    EXPECT_EQ(Screen.Registers, Palette{});
    EXPECT_EQ(console.now_ms(), 21u * 20u);
    fade_palette(saved, 0, ApplicationFade);
    EXPECT_EQ(Screen.Registers, vga_default_palette());
    EXPECT_EQ(saved, caller_copy);

    // the out fade starts from the palette itself and ends black, where the in fade
    // starts (the same screen, so presented once)
    const auto& frames = console.frames();
    ASSERT_EQ(frames.size(), 41u);
    EXPECT_EQ(frames.front().registers, vga_default_palette());
    EXPECT_EQ(frames[20].registers, Palette{});
    EXPECT_EQ(frames[21].time_ms, 21u * 20u + 20u);

    fade_palette(saved, 0, ViewerFade);
    EXPECT_EQ(console.now_ms(), 2u * 21u * 20u + 26u);
}

TEST_F(FadeTest, BlackPaletteStaysBlack)
{
    fade_palette(filled(0), 0, ApplicationFade);
    for (const PresentedFrame& frame : console.frames()) EXPECT_EQ(frame.registers, Palette{});
}

} // namespace
