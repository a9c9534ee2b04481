// Code page 437 glyphs as Unicode characters, both ways. The screen glyph of a byte is
// what a terminal shows for it; the dump glyph differs only for 0 and 255, which both
// look blank on screen but must stay apart in screen dumps and image sources.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

char32_t cp437_screen_glyph(std::uint8_t byte);
char32_t cp437_dump_glyph(std::uint8_t byte);

// The byte whose screen glyph is the character (255 for U+00A0), or -1 when code page
// 437 has no such glyph. Used to turn typed Unicode into key bytes.
int cp437_from_unicode(char32_t character);
// The byte whose dump glyph is the character, or -1.
int cp437_from_dump_glyph(char32_t character);

void append_utf8(std::string& out, char32_t character);

// Strict UTF-8, one byte at a time: overlong forms, surrogates and values past
// U+10FFFF are refused at the first byte that shows them, so no other spelling of a
// character (C1 81 for "A", C1 9B for CSI) ever decodes.
struct Utf8Decoder {
    char32_t code_point = 0;
    int left = 0;              // continuation bytes still wanted
    std::uint8_t lowest = 0x80; // the range the next continuation byte must lie in
    std::uint8_t highest = 0xBF;
    bool in_character() const { return left > 0; }
};
enum class Utf8Step { more, character, refused };
// Takes one byte. character: the character is complete. refused: the byte cannot
// begin a character, or cannot continue the one begun; the decoder is then reset,
// and a refused byte that cut a character short may begin the next one.
Utf8Step utf8_step(Utf8Decoder& decoder, std::uint8_t byte, char32_t& character);
// Decodes one character at pos and advances pos past it; for bad input returns
// U+FFFD and advances past the bytes that cannot be part of any character (at least one).
char32_t next_utf8(std::string_view text, std::size_t& pos);
