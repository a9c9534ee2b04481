// The formats of art files the art view reads and how one is chosen for a file (the
// loader of each is a row in art_loaders.h's table). A format is chosen by a header of
// its own first (XBin, iCE Draw, TundraDraw), then the SAUCE record's data and file
// type, then the file's extension; text that none of them claims is ANSI. A new format
// is a value here, a line in choose_art_format's rules and a row in the loader table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "sauce_info.h"

enum class ArtFormat : std::uint8_t {
    ansi,    // ANSI, ASCII and NFO text: the ANSI interpreter's art dialect on a 25-row page
    bin,     // raw screen pairs (binary_art_loader.h)
    xbin,
    adf,     // Artworx
    idf,     // iCE Draw
    tundra,  // TundraDraw, 24-bit colour (tundra_art_loader.h)
    pcboard, // @X codes over ANSI (bbs_art_loader.h)
    avatar,  // Avatar/0 over ANSI
};

// The file's format from its record, its name and its first bytes (as many as it has,
// up to ArtChunkBytes).
ArtFormat choose_art_format(const SauceInfo& sauce, std::string_view name, std::span<const std::uint8_t> start);

// "ANSI", "XBin", "iCE Draw"...: the format as the status line, the list and the info
// panel name it.
std::string_view art_format_name(ArtFormat format);
