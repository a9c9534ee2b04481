// The release catalogue: the .NFO, .ANS and .LIT files of the current directory with
// the title and author of their SAUCE records, built once at start-up. Slots count
// from 1; the list ends before the first slot with an empty Name, so the last slot
// always stays empty.
//
// On Linux a listed name may not fit the twelve characters the list shows, or may hold
// characters the PC character set lacks. Such a file is shown under a DOS-style short
// name (the first letters of its name, "~", a number, its extension) and the entry
// keeps the real name beside it, DiskName, by which every reader opens the file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "short_text.h"

constexpr int CatalogueSlots = 400;
constexpr int NameWidth = 12;

struct CatalogueEntry {
    BoundedText<NameWidth> Name{}; // as the list shows it, padded with blanks to 12
    BoundedText<32> Title{};
    BoundedText<20> Author{};
    ShortText DiskName{}; // the name as the directory holds it; empty for a blank entry
};

using Catalogue = std::array<CatalogueEntry, CatalogueSlots>;

// The three searches, in the order their files are listed.
constexpr std::array<std::string_view, 3> CataloguePatterns = {"*.NFO", "*.ANS", "*.LIT"};

struct CatalogueState {
    Catalogue Slots{}; // slot n is Slots[n - 1]
    int EntryCount = 1; // the next slot to fill
    std::array<ShortText, 3> FoundNames{}; // one per pattern: the last name its search found
};

inline CatalogueState Releases{};

// Slot n (1-based); a number outside 1-400 gives an empty entry.
const CatalogueEntry& catalogue_slot(int slot);

// Fills the catalogue from the current directory: regular files only, hidden (dot)
// files left out, letter case ignored in the patterns, each pattern's files sorted by
// name. At most 399 files are listed; the rest are left out.
void build_catalogue();
