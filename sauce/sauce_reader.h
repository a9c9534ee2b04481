// The SAUCE record reader: the 128-byte metadata record that ANSI art and text files
// carry at their very end, found by its "SAUCE" identifier alone. sauce_record_of is
// the record parser over bytes; read_sauce is its shell over a file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "sized_source.h"

using SauceRecord = std::array<std::uint8_t, 128>;

// Offsets and lengths of the record's fields that the viewer uses.
constexpr int SauceTitleOffset = 7;
constexpr int SauceTitleLength = 35;
constexpr int SauceAuthorOffset = 42;
constexpr int SauceAuthorLength = 20;

struct SauceReaderState {
    SauceRecord Record{}; // what the last read_sauce read
};

inline SauceReaderState Sauce{};

void reset_sauce_reader();

// The record of a file whose content ends in these bytes (the whole file, or at least
// its last 128 bytes): true when they end in a SAUCE record. The record gets the last
// 128 bytes, or zeros when there are fewer.
bool sauce_record_of(std::span<const std::uint8_t> file_end, SauceRecord& record);

// The one reader of a record at a source's end: true when its last 128 bytes are a
// record, which `record` then holds; otherwise as sauce_record_of leaves it.
bool read_sauce_record(const SizedSource& source, SauceRecord& record);

// True when the file ends in a SAUCE record, which Sauce.Record then holds. The name is
// the file's name; trailing blanks are not part of it. Every failure (no such file,
// not a regular file, shorter than 128 bytes, a short read, no identifier) gives false;
// the record then holds zeros, or the file's last 128 bytes when they could be read.
bool read_sauce(std::string_view name);
