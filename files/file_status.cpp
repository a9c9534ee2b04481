/*
 * Three stat calls are brought to one FileStatus. Names pass through status_by, which makes the
 * terminated copy the system call needs, while an open descriptor goes straight to fstat. Both end
 * in from_stat, which reads errno, so no other call that may change it can come in between.
 */
#include "file_status.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace {

FileStatus from_stat(int result, const struct stat& info)
{
    FileStatus status;
    if (result != 0) {
        status.error = errno;
        return status;
    }
    status.kind = S_ISREG(info.st_mode)   ? FileStatus::regular
                  : S_ISDIR(info.st_mode) ? FileStatus::directory
                  : S_ISLNK(info.st_mode) ? FileStatus::symbolic_link
                                          : FileStatus::other;
    status.size = static_cast<std::int64_t>(info.st_size);
    status.device = static_cast<std::uint64_t>(info.st_dev);
    status.inode = static_cast<std::uint64_t>(info.st_ino);
    status.links = static_cast<std::uint64_t>(info.st_nlink);
    status.owner = static_cast<std::uint32_t>(info.st_uid);
    // The file type bits are masked off: a mode of 0100644 leaves 0644.
    status.permissions = static_cast<std::uint32_t>(info.st_mode & 07777);
    return status;
}

FileStatus status_by(int (*call)(const char*, struct stat*), std::string_view name)
{
    if (name.find('\0') != std::string_view::npos) {
        FileStatus status;
        status.error = ENOENT;
        return status;
    }
    struct stat info {};
    const std::string path(name);
    const int result = call(path.c_str(), &info);
    return from_stat(result, info);
}

} // namespace

FileStatus status_of(std::string_view name) { return status_by(::stat, name); }

FileStatus entry_status_of(std::string_view name) { return status_by(::lstat, name); }

FileStatus status_of_open(int fd)
{
    struct stat info {};
    const int result = ::fstat(fd, &info);
    return from_stat(result, info);
}

bool same_file(const FileStatus& a, const FileStatus& b)
{
    // Inode numbers are unique only within one device, so both are compared. Two failed statuses
    // hold 0 for each and would match without the kind tests.
    return a.kind != FileStatus::none && b.kind != FileStatus::none && a.device == b.device && a.inode == b.inode;
}
