// Code page 437 glyphs as Unicode characters, both ways. The screen glyph of a byte is
// what a terminal shows for it; the dump glyph differs only for 0 and 255, which both
// look blank on screen but must stay apart in screen dumps and image sources.
#pragma once

#include <cstdint>
#include <string>

char32_t cp437_screen_glyph(std::uint8_t byte);
char32_t cp437_dump_glyph(std::uint8_t byte);

// The byte whose screen glyph is the character (255 for U+00A0), or -1 when code page
// 437 has no such glyph. Used to turn typed Unicode into key bytes.
int cp437_from_unicode(char32_t character);
// The byte whose dump glyph is the character, or -1.
int cp437_from_dump_glyph(char32_t character);

void append_utf8(std::string& out, char32_t character);
// Decodes one UTF-8 character at pos and advances pos; returns U+FFFD for bad input.
char32_t next_utf8(const std::string& text, std::size_t& pos);
