// The SAUCE record reader: the 128-byte metadata record that ANSI art and text files
// carry at their very end, found by its "SAUCE" identifier alone.
#pragma once

#include <string_view>

#include "catalogue.h"

// Offsets and lengths of the record's fields that the viewer uses.
constexpr int SauceTitleOffset = 7;
constexpr int SauceTitleLength = 35;
constexpr int SauceAuthorOffset = 42;
constexpr int SauceAuthorLength = 20;

void reset_sauce_reader();

// True when the file ends in a SAUCE record, which Releases.Sauce then holds. The name
// is a catalogue Name or a file name; trailing blanks are not part of it. Every failure
// (no such file, not a regular file, shorter than 128 bytes, a short read, no
// identifier) gives false; the record then holds zeros, or the file's last 128 bytes
// when they could be read.
bool read_sauce(std::string_view name);
