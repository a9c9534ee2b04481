// Screen dumps: a page as 25 lines of UTF-8 glyphs followed by 25 lines of 80 two-digit
// hex attributes. The format of golden screens, of the image sources and of the image
// tool's decoder output. Glyph and attribute lines shorter than 80 cells leave the
// rest as blanks on attribute 00, so trimmed trailing blanks change nothing.
#pragma once

#include <string>
#include <string_view>

#include "text_screen.h"

std::string dump_page(const TextPage& page);
// Parses a dump; on failure returns false with a one-line reason.
bool parse_page_dump(std::string_view text, TextPage& page, std::string& error);
