// What the art view and vistrel --png go through: the files named, each artpack among
// them standing for its members (pack_reader.h: FILE_ID.DIZ and the NFOs first), a
// member the pack refuses and a pack that cannot be read kept as entries that say why.
// A member's bytes stay in memory: nothing of a pack is ever written to disk.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art_load.h"
#include "pack_reader.h"

struct ArtEntry {
    std::string Name;                         // as shown: the file's name, or "PACK.ZIP:MEMBER"
    std::string Path;                         // the file on disk ("-": standard input), empty for a pack's member
    std::shared_ptr<const PackContents> Pack; // the member's pack, or none
    int Member = -1;
    std::string Refusal; // why it cannot be shown, empty when it can
};

std::vector<ArtEntry> art_entries(const std::vector<std::string>& files);

// Reads the entry into the piece: false with the reason when it cannot be shown (the
// piece then holds a blank canvas).
bool load_art_entry(const ArtEntry& entry, ArtPiece& piece, std::string& error);

// What the list of entries shows of one: its format, SAUCE title and author, read from
// its record and first bytes alone.
struct ArtEntrySummary {
    std::string Format;
    std::string Title;
    std::string Author;
};
ArtEntrySummary summarise_art_entry(const ArtEntry& entry);
