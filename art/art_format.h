// The formats of art files the art view reads (how one is chosen, and what loads each:
// art_formats.h).
#pragma once

#include <cstdint>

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
