// The screen in a locale's charset: each code page 437 glyph as the charset has it, a
// transliteration of one character where it lacks it, '?' where that fails or takes
// several characters; typed bytes back to code page 437; the note for a charset without
// the drawing glyphs; and the renderer sending those bytes.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "key_decoder.h"
#include "locale_encoding.h"
#include "terminal_renderer.h"

namespace {

TEST(LocaleEncoding, GlyphsInTheCharsetOrTransliteratedOrAsked)
{
    struct Case {
        const char* charset;
        std::uint8_t glyph;
        std::string bytes;
    };
    const Case cases[] = {
        {"ISO-8859-1", 'A', "A"},
        {"ISO-8859-1", 0x82, "\xE9"},  // é
        {"ISO-8859-1", 0xE1, "\xDF"},  // ß
        {"ISO-8859-1", 0xAB, "\xBD"},  // ½
        {"ISO-8859-1", 0xC4, "-"},     // ─, transliterated
        {"ISO-8859-1", 0xDB, "?"},     // █: nothing like it
        {"ISO-8859-1", 0x01, "?"},     // ☺: ":)" would take two cells
        {"ISO-8859-1", 0x7F, "?"},     // ⌂, never the DEL byte
        {"KOI8-R", 0xC4, "\x80"},      // KOI8 has the line-drawing and block glyphs
        {"KOI8-R", 0xDB, "\x8D"},
        {"KOI8-R", 0xB0, "\x90"},
        {"ANSI_X3.4-1968", 0xC4, "-"}, // ASCII, the C locale's
        {"ANSI_X3.4-1968", 0xE1, "?"}, // ß: "ss" would take two cells
        {"NO-SUCH-CHARSET", 0xC4, "-"}, // taken as ASCII
        {"EUC-JP", 0xE0, "?"},          // α: two bytes, which a terminal draws two cells wide
        {"EUC-JP", 'z', "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charset << " " << int(c.glyph));
        const LocaleEncoding encoding = encoding_for_charset(c.charset);
        EXPECT_FALSE(encoding.utf8);
        EXPECT_EQ(encoding.glyphs[c.glyph], c.bytes);
    }
    const LocaleEncoding utf8 = encoding_for_charset("UTF-8");
    EXPECT_TRUE(utf8.utf8);
    EXPECT_EQ(utf8.glyphs, utf8_glyphs());
    EXPECT_TRUE(encoding_for_charset("utf8").utf8);
}

TEST(LocaleEncoding, ACharsetWithoutTheDrawingGlyphsIsNoted)
{
    EXPECT_EQ(encoding_note(encoding_for_charset("ISO-8859-1")),
              "the locale's ISO-8859-1 has no block or box glyphs: they showed as ?");
    EXPECT_NE(encoding_note(encoding_for_charset("ANSI_X3.4-1968")), "");
    EXPECT_EQ(encoding_note(encoding_for_charset("KOI8-R")), "");
    EXPECT_EQ(encoding_note(encoding_for_charset("UTF-8")), "");
}

TEST(LocaleEncoding, TypedBytesOfTheCharsetBecomeCodePage437)
{
    const LocaleEncoding latin1 = encoding_for_charset("ISO-8859-1");
    KeyDecoder decoder;
    decoder.set_typed_bytes(&latin1.typed);
    std::deque<Key> keys;
    // é, ß, a C1 byte (nothing), the euro sign's byte in CP1252 (nothing in Latin-1), x
    for (const int byte : {0xE9, 0xDF, 0x9B, 0x80, int{'x'}}) decoder.feed(static_cast<std::uint8_t>(byte), keys);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].character, 0x82);
    EXPECT_EQ(keys[1].character, 0xE1);
    EXPECT_EQ(keys[2].character, 'x');
    // A charset of several bytes a character takes none.
    const LocaleEncoding euc = encoding_for_charset("EUC-JP");
    for (const std::int16_t byte : euc.typed) EXPECT_EQ(byte, -1);
}

TEST(LocaleEncoding, TheRendererSendsTheCharsetsBytes)
{
    ScreenState screen{};
    for (int column = 0; column < 80; ++column) screen.Page[static_cast<std::size_t>(column)] = TextCell{0xC4, 7};
    screen.Page[0] = TextCell{0x82, 7};
    screen.Page[1] = TextCell{0xDB, 7};
    TerminalView view;
    std::string out;
    render_screen(view, screen, TerminalSize{}, ColourDepth::colours_16, out, encoding_for_charset("ISO-8859-1").glyphs);
    EXPECT_NE(out.find("\xE9?------"), std::string::npos);
    for (const char byte : out) EXPECT_TRUE(static_cast<unsigned char>(byte) < 0x80 || byte == '\xE9');
}

} // namespace
