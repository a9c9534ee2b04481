// The formats of art files the art view reads, how one is chosen for a file, and the
// loader of each, in one table walked by the load (art_load.h). A format is chosen by
// the SAUCE record's data and file type first, then by the file's extension, then by
// its first bytes; text that none of them claims is ANSI. A new format is a value
// here, a line in choose_art_format's rules and a row in the loader table.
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

struct ArtLoad;

// What loads a format: start sets up the canvas (its width from the record), take
// interprets the next chunk of the text (false: nothing more is wanted, the text has
// ended or the canvas is cut), rows_final says how many rows no later byte can change,
// and finish settles the canvas.
struct ArtLoader {
    ArtFormat format;
    void (*start)(ArtLoad& load);
    bool (*take)(ArtLoad& load, std::span<const std::uint8_t> chunk);
    int (*rows_final)(const ArtLoad& load);
    void (*finish)(ArtLoad& load);
};

const ArtLoader& art_loader(ArtFormat format);
// "ANSI", "XBin", "iCE Draw"...: the format as the status line, the list and the info
// panel name it.
std::string_view art_format_name(ArtFormat format);
