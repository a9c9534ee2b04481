// What a name or an open file is: its kind, size and identity, taken with stat, lstat
// or fstat in one place, so that every size and every "is this the same file" in the
// programs is read the same way.
#pragma once

#include <cstdint>
#include <string_view>

struct FileStatus {
    enum Kind { none, regular, directory, symbolic_link, other } kind = none;
    int error = 0;          // none: the errno value that says why (ENOENT: no entry)
    std::int64_t size = 0;  // bytes, for a regular file
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t links = 0;      // hard links to the file
    std::uint32_t owner = 0;      // the owner's user id
    std::uint32_t permissions = 0; // the mode's permission bits (07777)
};

// The file a name leads to, links followed (stat). A name holding a NUL, which the
// system calls would cut short, has no file: ENOENT.
FileStatus status_of(std::string_view name);
// The directory entry itself, a link not followed (lstat).
FileStatus entry_status_of(std::string_view name);
// The file an open descriptor refers to (fstat).
FileStatus status_of_open(int fd);

// Whether two statuses found are of one file (a link, a hard link or the same name).
bool same_file(const FileStatus& a, const FileStatus& b);
