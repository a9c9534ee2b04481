// Code page 437: each byte's screen glyph, typed characters back to bytes, and UTF-8
// read strictly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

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

// Each text decodes to these characters (0xFFFD for each piece that is not UTF-8),
// whether read with next_utf8 or a byte at a time.
TEST(Cp437, StrictUtf8)
{
    constexpr char32_t Bad = U'\uFFFD';
    const struct {
        std::string_view text;
        std::u32string characters;
    } cases[] = {
        {"a\xc3\xa9\xe2\x96\x91\xf0\x9f\x98\x80", U"a\u00E9\u2591\U0001F600"},
        {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
         U"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"}, // the edges of each length
        {"\xc1\x81\xc0\xaf", {Bad, Bad, Bad, Bad}},                // overlong two-byte forms
        {"\xe0\x9f\xbf" "A", {Bad, Bad, Bad, U'A'}},                  // overlong three-byte form
        {"\xf0\x8f\xbf\xbf", {Bad, Bad, Bad, Bad}},                // overlong four-byte form
        {"\xed\xa0\x80\xed\xbf\xbf", {Bad, Bad, Bad, Bad, Bad, Bad}}, // surrogates
        {"\xf4\x90\x80\x80\xf5\x80", {Bad, Bad, Bad, Bad, Bad, Bad}}, // past U+10FFFF
        {"\x80\xbf\xfe\xff", {Bad, Bad, Bad, Bad}},                // bytes that start nothing
        {"\xe2\x96x\xc3", {Bad, U'x', Bad}},                       // cut short, in and at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        std::u32string decoded;
        for (std::size_t pos = 0; pos < c.text.size();) decoded += next_utf8(c.text, pos);
        EXPECT_EQ(decoded, c.characters);

        // A byte at a time: the same characters, without the bad pieces.
        std::u32string stepped;
        Utf8Decoder decoder;
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            char32_t character = 0;
            const bool began = decoder.in_character();
            const Utf8Step step = utf8_step(decoder, static_cast<std::uint8_t>(c.text[i]), character);
            if (step == Utf8Step::character) stepped += character;
            if (step == Utf8Step::refused && began) --i; // the byte may begin the next one
        }
        std::u32string good = c.characters;
        std::erase(good, Bad);
        EXPECT_EQ(stepped, good);
    }
}

} // namespace
