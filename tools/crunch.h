// The crunch encoder, the inverse of uncrunch: a page becomes the shortest simple
// encoding that decodes back to it on a page of blanks on attribute 00. Trailing
// cells of a row that are blanks on 00 are left unwritten, as are rows after the last
// written one, so an image writes only what it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "text_screen.h"

std::vector<std::uint8_t> crunch(const TextPage& page);
