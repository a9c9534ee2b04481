/*
 * Builds a ZIP in memory by letting libarchive write one complete pack per entry and then splicing
 * those packs together. For each entry, the bytes before the central directory go to one string
 * and the directory record to another, with the record's offset moved to the member's new place. A
 * fresh end record closes the joined result. A failure in a single entry makes the whole result
 * empty.
 */
#include "pack_maker.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>

namespace {

constexpr std::size_t EndRecordBytes = 22; // the end of central directory record, no comment

// libarchive takes the returned count as the bytes consumed, so returning all of it tells it that
// nothing remains to be written.
la_ssize_t append_to(struct archive*, void* out, const void* bytes, std::size_t count)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), count);
    return static_cast<la_ssize_t>(count);
}

// Little-endian: bytes 2C 01 00 00 give 300. The unsigned cast keeps bytes from 80h up from being
// sign-extended.
std::uint32_t get32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
}

void put_le(std::string& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int k = 0; k < count; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// One member as a pack of its own.
std::string single_pack(const PackEntry& entry)
{
    std::string out;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_add_filter_none(writer);
    // Without this the last block could be padded, and pack_bytes finds the end record by counting
    // back from the last byte.
    archive_write_set_bytes_in_last_block(writer, 1);
    bool ok = true;
    if (entry.encrypted)
        ok = archive_write_set_format_option(writer, "zip", "encryption", "zipcrypt") == ARCHIVE_OK &&
             archive_write_set_passphrase(writer, "zol") == ARCHIVE_OK;
    if (entry.stored) ok = ok && archive_write_set_format_option(writer, "zip", "compression", "store") == ARCHIVE_OK;
    ok = ok && archive_write_open(writer, &out, nullptr, append_to, nullptr) == ARCHIVE_OK;
    archive_entry* header = archive_entry_new();
    archive_entry_set_pathname(header, entry.name.c_str());
    archive_entry_set_mtime(header, 820454400, 0); // 1996-01-01
    if (entry.kind == PackEntry::Kind::directory) {
        archive_entry_set_filetype(header, AE_IFDIR);
        archive_entry_set_perm(header, 0755);
    } else if (entry.kind == PackEntry::Kind::symlink) {
        archive_entry_set_filetype(header, AE_IFLNK);
        archive_entry_set_perm(header, 0777);
        archive_entry_set_symlink(header, entry.bytes.c_str());
    } else {
        archive_entry_set_filetype(header, AE_IFREG);
        archive_entry_set_perm(header, 0644);
        archive_entry_set_size(header, static_cast<la_int64_t>(entry.bytes.size()));
    }
    ok = ok && archive_write_header(writer, header) == ARCHIVE_OK;
    if (ok && entry.kind == PackEntry::Kind::file && !entry.bytes.empty())
        ok = archive_write_data(writer, entry.bytes.data(), entry.bytes.size()) ==
             static_cast<la_ssize_t>(entry.bytes.size());
    archive_entry_free(header);
    // The close comes first in the condition so that it runs even after a failure; it also writes
    // the central directory, so its result counts.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok && out.size() >= EndRecordBytes ? out : std::string();
}

} // namespace

std::string pack_bytes(const std::vector<PackEntry>& entries)
{
    std::string members;
    std::string directory;
    for (const PackEntry& entry : entries) {
        const std::string single = single_pack(entry);
        if (single.empty()) return {};
        // With no archive comment, the end record is exactly the last 22 bytes; its directory size
        // and offset stand at 12 and 16.
        const std::size_t end = single.size() - EndRecordBytes;
        const std::uint32_t directory_bytes = get32(single, end + 12);
        const std::uint32_t directory_at = get32(single, end + 16);
        std::string record = single.substr(directory_at, directory_bytes);
        // A lone member starts at 0, so after 100 bytes of earlier members its offset becomes 100.
        // This must precede the append below, which changes the size.
        put_le(record, 42, get32(record, 42) + static_cast<std::uint32_t>(members.size()), 4); // its member's offset
        members += single.substr(0, directory_at);
        directory += record;
    }
    // The zero fill leaves the disk numbers and the comment length at 0.
    std::string end(EndRecordBytes, '\0');
    put_le(end, 0, 0x06054B50, 4);
    put_le(end, 8, static_cast<std::uint32_t>(entries.size()), 2);
    put_le(end, 10, static_cast<std::uint32_t>(entries.size()), 2);
    put_le(end, 12, static_cast<std::uint32_t>(directory.size()), 4);
    put_le(end, 16, static_cast<std::uint32_t>(members.size()), 4);
    return members + directory + end;
}
