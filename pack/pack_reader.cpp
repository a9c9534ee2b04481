/*
 * Turns the bytes of a ZIP into a list of members, each holding either its data or the reason it
 * was refused. read_pack makes one forward pass with libarchive: take_entry judges an entry by its
 * header, and read_member_data unpacks what passes. A single Budget runs through the whole pass,
 * so what earlier members unpacked to decides whether later ones fit. The file functions only
 * fetch bytes and leave the judging to is_pack and read_pack.
 */
#include "pack_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "regular_file.h"
#include "sized_source.h"

namespace {

constexpr std::size_t ReadChunk = 64 * 1024;

// Owns the libarchive handle, so every return from read_pack frees it.
struct Reader {
    archive* handle = archive_read_new();
    ~Reader() { archive_read_free(handle); }
};

// Cuts at either separator, since names stored under DOS may use backslashes: "ART\file_id.diz"
// gives "FILE_ID.DIZ". Only ASCII letters are raised, so code page bytes above 127 pass unchanged
// whatever the locale.
std::string upper_base_name(std::string_view name)
{
    const std::size_t slash = name.find_last_of("/\\");
    std::string base(slash == std::string_view::npos ? name : name.substr(slash + 1));
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return base;
}

bool ends_with(std::string_view text, std::string_view end)
{
    // The length test must come first: the unsigned subtraction would wrap for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Archives by their name or their first bytes: ZIP, RAR, 7-Zip, ARJ, gzip.
bool names_a_pack(const std::string& upper_name)
{
    for (const std::string_view extension :
         {".ZIP", ".RAR", ".ARJ", ".LZH", ".LHA", ".7Z", ".GZ", ".TGZ", ".TAR", ".UC2"})
        if (ends_with(upper_name, extension)) return true;
    return false;
}

bool holds_a_pack(const std::vector<std::uint8_t>& bytes)
{
    const auto starts = [&](std::string_view magic) {
        // char may be signed, so the magic's bytes are cast before comparing; otherwise those
        // above 127 would not match.
        return bytes.size() >= magic.size() &&
               std::equal(magic.begin(), magic.end(), bytes.begin(),
                          [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
    };
    return starts("PK\x03\x04") || starts("Rar!") || starts("7z\xBC\xAF") || starts("\x60\xEA") || starts("\x1F\x8B");
}

std::string entry_name(archive_entry* entry)
{
    // libarchive returns null for a name it cannot convert to the current locale, and a
    // std::string must not be built from null.
    if (const char* name = archive_entry_pathname(entry)) return name;
    if (const char* name = archive_entry_pathname_utf8(entry)) return name;
    return "?";
}

std::string mib(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

struct Budget {
    std::uint64_t total = 0; // bytes of the members shown so far
    // Pack size times ratio plus the allowance: 10,000 bytes at the defaults give 1,000,000 +
    // 1,048,576 = 2,048,576.
    std::uint64_t ratio_cap = 0;
};

// Reads the entry's data within the limits into the member, or names why not.
void read_member_data(archive* handle, const PackLimits& limits, Budget& budget, PackMember& member)
{
    std::array<std::uint8_t, ReadChunk> chunk{};
    for (;;) {
        const la_ssize_t got = archive_read_data(handle, chunk.data(), chunk.size());
        if (got == 0) break;
        if (got < 0) {
            member.State = MemberState::damaged;
            const char* why = archive_error_string(handle);
            member.Reason = std::string("damaged: ") + (why != nullptr ? why : "unreadable");
            break;
        }
        // The size the member would have with this chunk, tested before the chunk is appended, so
        // Bytes never grows past a limit whatever size the header declared. The first limit passed
        // gives the reason.
        const std::uint64_t size = member.Bytes.size() + static_cast<std::uint64_t>(got);
        if (size > limits.member_bytes) {
            member.State = MemberState::too_large;
            member.Reason = "larger than " + mib(limits.member_bytes);
        } else if (budget.total + size > limits.total_bytes) {
            member.State = MemberState::pack_total;
            member.Reason = "the pack unpacks past " + mib(limits.total_bytes);
        } else if (budget.total + size > budget.ratio_cap) {
            member.State = MemberState::ratio;
            member.Reason = "zip bomb: over " + std::to_string(limits.ratio) + "x the pack's size";
        }
        // The rest of the entry may stay unread: libarchive skips it when the next header is asked
        // for.
        if (member.State != MemberState::shown) break;
        member.Bytes.insert(member.Bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    // Catches a pack whose name did not give it away to names_a_pack.
    if (member.State == MemberState::shown && holds_a_pack(member.Bytes)) {
        member.State = MemberState::nested;
        member.Reason = "a pack inside the pack";
    }
    // A refused member keeps no partial data and costs the budget nothing. With 250 of 256 MiB
    // used, a 10 MiB member is refused, yet a 5 MiB one after it can still be shown.
    if (member.State != MemberState::shown)
        member.Bytes = {};
    else
        budget.total += member.Bytes.size();
}

// The member an entry stands for, its data read when it is to be shown.
PackMember take_entry(archive* handle, archive_entry* entry, const PackLimits& limits, Budget& budget)
{
    PackMember member;
    member.Name = entry_name(entry);
    const std::string upper = upper_base_name(member.Name);
    // The order of the tests picks the reason: a link named X.ZIP is listed as a link, not as a
    // nested pack. Encryption is tested before any read, which would otherwise report the member
    // as damaged.
    if (archive_entry_filetype(entry) != AE_IFREG) {
        member.State = MemberState::not_a_file;
        member.Reason = archive_entry_filetype(entry) == AE_IFLNK ? "a link" : "not a file";
    } else if (archive_entry_is_encrypted(entry)) {
        member.State = MemberState::encrypted;
        member.Reason = "encrypted";
    } else if (names_a_pack(upper)) {
        member.State = MemberState::nested;
        member.Reason = "a pack inside the pack";
    } else if (archive_entry_size_is_set(entry) &&
               static_cast<std::uint64_t>(archive_entry_size(entry)) > limits.member_bytes) {
        member.State = MemberState::too_large;
        member.Reason = "larger than " + mib(limits.member_bytes);
    } else {
        read_member_data(handle, limits, budget, member);
    }
    return member;
}

// FILE_ID.DIZ first, then the NFO files, each kind in the pack's order.
void order_members(std::vector<PackMember>& members)
{
    const auto rank = [](const PackMember& member) {
        const std::string upper = upper_base_name(member.Name);
        if (upper == "FILE_ID.DIZ") return 0;
        return ends_with(upper, ".NFO") ? 1 : 2;
    };
    // The sort must be stable to keep the pack's order within a rank: B.ANS, A.NFO, FILE_ID.DIZ,
    // C.ANS becomes FILE_ID.DIZ, A.NFO, B.ANS, C.ANS.
    std::stable_sort(members.begin(), members.end(),
                     [&](const PackMember& a, const PackMember& b) { return rank(a) < rank(b); });
}

} // namespace

bool is_pack(std::span<const std::uint8_t> bytes)
{
    // The signature must stand at the very start, so a ZIP behind other data, such as a
    // self-extracting program, is refused.
    return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' &&
           ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}

PackContents read_pack(std::span<const std::uint8_t> bytes, const PackLimits& limits)
{
    PackContents contents;
    Reader reader;
    archive_read_support_format_zip(reader.handle);
    if (!is_pack(bytes) || archive_read_open_memory(reader.handle, bytes.data(), bytes.size()) != ARCHIVE_OK) {
        contents.Problem = "not a ZIP pack";
        return contents;
    }
    Budget budget;
    budget.ratio_cap = bytes.size() * limits.ratio + limits.ratio_allowance_bytes;
    // Directories count towards the limit although they are not listed, so a pack of nothing but
    // directories also comes to an end.
    for (int seen = 0;; ++seen) {
        if (seen == limits.members) {
            contents.Problem = "more than " + std::to_string(limits.members) + " members: the rest left out";
            break;
        }
        archive_entry* entry = nullptr;
        // The entry belongs to the handle and is reused by the next header call, so take_entry
        // copies what it keeps.
        const int status = archive_read_next_header(reader.handle, &entry);
        if (status == ARCHIVE_EOF) break;
        // libarchive's codes fall with severity: a mere warning still yields a usable entry, while
        // anything below it ends the pass. Members read so far are kept.
        if (status < ARCHIVE_WARN) {
            const char* why = archive_error_string(reader.handle);
            contents.Problem = "damaged after " + std::to_string(contents.Members.size()) +
                               " members: " + (why != nullptr ? why : "unreadable");
            break;
        }
        if (archive_entry_filetype(entry) == AE_IFDIR) continue;
        contents.Members.push_back(take_entry(reader.handle, entry, limits, budget));
    }
    order_members(contents.Members);
    return contents;
}

bool is_pack_file(const std::string& path)
{
    int error = 0;
    const FileDescriptor file = open_regular_file(path, error);
    std::array<std::uint8_t, 4> start{};
    return file.is_open() && read_at(sized_file_source(file.fd), 0, start) == 4 && is_pack(start);
}

// True means only that the bytes were read: a damaged or foreign pack also returns true, with
// contents.Problem set. On false, contents is left untouched.
bool read_pack_file(const std::string& path, PackContents& contents, std::string& error, const PackLimits& limits)
{
    int open_error = 0;
    const FileDescriptor file = open_regular_file(path, open_error);
    if (!file.is_open()) {
        error = std::strerror(open_error);
        return false;
    }
    const SizedSource source = sized_file_source(file.fd);
    // Tested before the buffer is allocated; a file of exactly the cap is accepted.
    if (source.size > PackFileCapBytes) {
        error = "a pack of more than " + mib(PackFileCapBytes);
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.size));
    if (read_at(source, 0, bytes) != static_cast<long>(bytes.size())) {
        error = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    contents = read_pack(bytes, limits);
    return true;
}
