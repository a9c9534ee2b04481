#include <gtest/gtest.h>

#include <set>

#include "cp437.h"

namespace {

TEST(Cp437, ScreenGlyphs)
{
    const struct {
        int byte;
        char32_t glyph;
    } fixed[] = {
        {0, U' '},         {1, U'\u263A'},  {2, U'\u263B'},  {27, U'\u2190'}, {31, U'\u25BC'},
        {32, U' '},        {65, U'A'},      {126, U'~'},     {127, U'\u2302'}, {128, U'\u00C7'},
        {0xB0, U'\u2591'}, {0xC4, U'\u2500'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'},
        {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {255, U' '},
    };
    for (const auto& c : fixed) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(cp437_screen_glyph(static_cast<std::uint8_t>(c.byte)), c.glyph);
    }

    // 1-254 are told apart on screen, and none is a control character a terminal
    // would act on.
    std::set<char32_t> seen;
    for (int byte = 1; byte <= 254; ++byte) {
        const char32_t glyph = cp437_screen_glyph(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(seen.insert(glyph).second) << byte;
        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << byte;
    }
}

TEST(Cp437, TypedCharactersBackToBytes)
{
    for (int byte = 1; byte <= 254; ++byte)
        EXPECT_EQ(cp437_from_unicode(cp437_screen_glyph(static_cast<std::uint8_t>(byte))), byte);
    EXPECT_EQ(cp437_from_unicode(U'\u00E9'), 130);
    EXPECT_EQ(cp437_from_unicode(U'\u00A0'), 255);
    EXPECT_EQ(cp437_from_unicode(U'\u20AC'), -1);
}

} // namespace
