/*
 * Turns the files named into one flat list of entries, then loads or summarises a single entry on
 * demand. A pack is read once and its entries share the contents, each picking its member by
 * index. Refusal has to be looked at before the member, as an entry with a reason may have no
 * member behind it.
 */
#include "art_entries.h"

#include <array>

#include "art_input.h"
#include "command_line.h"
#include "regular_file.h"

namespace {

// Needs a Pack and a Member of 0 or more: the -1 of a pack's own trouble would become a huge
// index.
const PackMember& member_of(const ArtEntry& entry)
{
    return entry.Pack->Members[static_cast<std::size_t>(entry.Member)];
}

void add_pack(const std::string& path, std::vector<ArtEntry>& entries)
{
    auto contents = std::make_shared<PackContents>();
    std::string error;
    if (!read_pack_file(path, *contents, error)) {
        entries.push_back({path, path, nullptr, -1, error});
        return;
    }
    for (std::size_t k = 0; k < contents->Members.size(); ++k) {
        const PackMember& member = contents->Members[k];
        entries.push_back({path + ":" + member.Name, "", contents, static_cast<int>(k), member.Reason});
    }
    // Without this an empty pack would add no entry and vanish from the list.
    if (contents->Members.empty() && contents->Problem.empty()) contents->Problem = "an empty pack";
    // The pack's own trouble, after the members read before it.
    if (!contents->Problem.empty()) entries.push_back({path, "", contents, -1, contents->Problem});
}

} // namespace

std::vector<ArtEntry> art_entries(const std::vector<std::string>& files)
{
    std::vector<ArtEntry> entries;
    for (const std::string& file : files) {
        if (file != StandardInputOperand && is_pack_file(file))
            add_pack(file, entries);
        else
            entries.push_back({file, file, nullptr, -1, ""});
    }
    return entries;
}

bool load_art_entry(const ArtEntry& entry, ArtPiece& piece, std::string& error)
{
    bool loaded = false;
    if (!entry.Refusal.empty()) {
        error = entry.Refusal;
    } else if (entry.Pack != nullptr) {
        const PackMember& member = member_of(entry);
        ArtLoad load;
        open_art_bytes(member.Bytes, member.Name, piece, load);
        while (load_art_chunk(load)) {}
        finish_art_load(load);
        loaded = true;
    } else {
        loaded = read_named_art(entry.Path, piece, error);
    }
    // Whatever a failed read left in the piece is dropped; error keeps the reason.
    if (!loaded) {
        piece = ArtPiece{};
        read_art_bytes({}, piece);
    }
    return loaded;
}

ArtEntrySummary summarise_art_entry(const ArtEntry& entry)
{
    if (!entry.Refusal.empty()) return {"-", entry.Refusal, ""};
    SizedSource source;
    // Declared outside the branch that opens it, so the descriptor is still there when source is
    // read below.
    FileDescriptor file;
    std::string name = entry.Path;
    if (entry.Pack != nullptr) {
        source = sized_memory_source(member_of(entry).Bytes);
        name = member_of(entry).Name;
    } else {
        int error = 0;
        file = open_regular_file(entry.Path, error);
        if (!file.is_open()) return {"-", "", ""};
        source = sized_file_source(file.fd);
    }
    const SauceInfo sauce = read_sauce_info(source);
    // Enough for the longest header choose_art_format compares, TundraDraw's 9 bytes.
    std::array<std::uint8_t, 16> start{};
    const long got = read_at(source, 0, start);
    // A failed read counts as no bytes, leaving the record and the name to decide.
    const ArtFormat format =
        choose_art_format(sauce, name, std::span(start).first(got < 0 ? 0 : static_cast<std::size_t>(got)));
    return {std::string(art_format_name(format)), sauce.Title, sauce.Author};
}
