// Artpacks as the scene shares them: ZIP archives of a month's pieces with a
// FILE_ID.DIZ. A pack is read from memory through libarchive and never extracted: no
// member name ever reaches the file system. Reading is bounded (a member's size, the
// pack's total, and the unpacked bytes against the pack's own size, which refuses zip
// bombs), and every member not shown is listed with the reason.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PackLimits {
    std::uint64_t member_bytes = 64ULL << 20; // one member unpacked
    std::uint64_t total_bytes = 256ULL << 20; // every member shown, together
    // The members shown unpack to at most this many times the pack's size, past a first
    // MiB that any pack may unpack to (a pack of a few small files has little to deflate).
    std::uint64_t ratio = 100;
    std::uint64_t ratio_allowance_bytes = 1ULL << 20;
    int members = 4096; // entries looked at; the rest are left out
};

enum class MemberState {
    shown,      // Bytes hold the member
    too_large,  // past PackLimits::member_bytes
    pack_total, // past PackLimits::total_bytes, with the members before it
    ratio,      // past the unpacked-to-packed limit: a zip bomb
    encrypted,
    damaged,    // its data cannot be read (a bad CRC, a broken stream)
    nested,     // a pack inside the pack
    not_a_file, // a link or a device entry
};

struct PackMember {
    std::string Name; // as the pack stores it (any bytes: show through code page 437)
    std::vector<std::uint8_t> Bytes;
    MemberState State = MemberState::shown;
    std::string Reason; // why it is not shown, for the status line and the list
};

struct PackContents {
    // FILE_ID.DIZ first, then the *.NFO files, then the rest, each in the pack's order;
    // directories are not members.
    std::vector<PackMember> Members;
    // What went wrong with the pack as a whole ("not a ZIP pack", "damaged after 3
    // members: ..."); empty when it was read to its end.
    std::string Problem;
};

// Whether the bytes begin as a ZIP pack does (a local header, or an empty pack's end).
bool is_pack(std::span<const std::uint8_t> bytes);

PackContents read_pack(std::span<const std::uint8_t> bytes, const PackLimits& limits = {});

// A pack file's size at most: a bigger one is refused before it is read.
constexpr std::uint64_t PackFileCapBytes = 256ULL << 20;

// Whether the regular file starts as a ZIP pack does (its first bytes alone are read).
bool is_pack_file(const std::string& path);
// The pack a regular file holds, read whole into memory (at most PackFileCapBytes):
// false with the reason when it cannot be opened or read or is too big.
bool read_pack_file(const std::string& path, PackContents& contents, std::string& error, const PackLimits& limits = {});
