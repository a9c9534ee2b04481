#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace {

// The name as the system calls take it; false for one holding a NUL, which the calls
// would cut short and so find another file.
bool as_path(std::string_view name, std::string& path)
{
    if (name.find('\0') != std::string_view::npos) return false;
    path.assign(name);
    return true;
}

} // namespace

FileDescriptor open_regular_file(std::string_view name, int& error)
{
    error = 0;
    std::string path;
    if (!as_path(name, path)) {
        error = ENOENT;
        return {};
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = errno;
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        error = EACCES;
        return {};
    }
    // O_NONBLOCK: should the name have become a FIFO since the stat, the open still
    // returns at once, and the check below refuses it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.is_open()) {
        error = errno;
        return {};
    }
    if (::fstat(file.fd, &status) != 0) {
        error = errno;
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        error = EACCES;
        return {};
    }
    return file;
}

bool is_regular_file(std::string_view name)
{
    std::string path;
    struct stat status {};
    return as_path(name, path) && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool entry_exists(std::string_view name)
{
    std::string path;
    struct stat status {};
    return as_path(name, path) && ::lstat(path.c_str(), &status) == 0;
}
