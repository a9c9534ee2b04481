// The character set the locale asks for (LC_ALL, LC_CTYPE, LANG), and the screen in
// it. A UTF-8 locale gets every code page 437 glyph as its Unicode character; another
// charset gets each glyph converted by iconv, transliterated where the charset lacks
// it (a box corner as +), and '?' where that fails or would take more than one cell;
// its typed bytes come back as code page 437. Read without changing the program's own
// locale, which stays C (the programs' order of names never depends on it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal_renderer.h"

struct LocaleEncoding {
    bool utf8 = true;
    std::string charset = "UTF-8"; // as the locale names it (nl_langinfo's CODESET)
    GlyphTable glyphs = utf8_glyphs();
    // For a charset of one byte a character: the code page 437 byte each typed byte
    // 80h-FFh stands for, -1 for none; all -1 for a charset of several bytes a
    // character, whose typed characters the programs cannot take.
    std::array<std::int16_t, 128> typed{};
    // How many of the 48 line-drawing, block and shade glyphs (B0h-DFh), which screens
    // and art are drawn with, come out as '?'.
    int missing_drawing_glyphs = 0;
};

// The screen's glyphs in the charset (an iconv name: "ISO-8859-1", "KOI8-R",
// "ANSI_X3.4-1968"); one iconv does not know is taken as ASCII. The transliterations
// are the current locale's.
LocaleEncoding encoding_for_charset(std::string_view charset);
// The encoding of the locale this process's environment names.
LocaleEncoding locale_encoding();
// What to say after the program has given the terminal back when its charset lacks
// most of the drawing glyphs (they showed as '?'), to follow the program's name and a
// colon; empty otherwise.
std::string encoding_note(const LocaleEncoding& encoding);
