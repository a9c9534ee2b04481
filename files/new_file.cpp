/*
 * Creates files, moves them and builds directory paths, leaving the refusal of a taken name to the
 * kernel. Testing for the name first would leave a gap in which another process could create it.
 */
#include "new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileDescriptor create_exclusive(std::string_view path, mode_t mode, int& error)
{
    error = 0;
    // As a C string "a\0b" would end at the NUL and create "a" instead.
    if (path.find('\0') != std::string_view::npos) {
        error = EINVAL;
        return {};
    }
    const std::string name(path);
    FileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode));
    if (!file.is_open()) error = errno;
    return file;
}

bool move_without_replacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two errors reach the fallback; a taken name has already failed with EEXIST.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace move: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool make_directories(const std::string& path, mode_t mode)
{
    // Starting at 1 skips a leading slash: "/a/b" gives "/a", then "/a/b" when end is npos.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        struct stat status {};
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
        // EEXIST may also mean a plain file; stat follows links, so a link to a directory passes.
        if (::stat(part.c_str(), &status) != 0) return false;
        if (!S_ISDIR(status.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
        if (end == std::string::npos) return true;
    }
}
