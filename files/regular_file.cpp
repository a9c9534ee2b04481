#include "regular_file.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "file_status.h"

FileDescriptor open_regular_file(std::string_view name, int& error)
{
    const FileStatus named = status_of(name);
    error = named.kind == FileStatus::none ? named.error : named.kind != FileStatus::regular ? EACCES : 0;
    if (error != 0) return {};
    // O_NONBLOCK: should the name have become a FIFO since the stat, the open still
    // returns at once, and the check below refuses it.
    const std::string path(name);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.is_open()) {
        error = errno;
        return {};
    }
    const FileStatus opened = status_of_open(file.fd);
    error = opened.kind == FileStatus::none ? opened.error : opened.kind != FileStatus::regular ? EACCES : 0;
    if (error != 0) return {};
    return file;
}

bool is_regular_file(std::string_view name) { return status_of(name).kind == FileStatus::regular; }

bool entry_exists(std::string_view name) { return entry_status_of(name).kind != FileStatus::none; }
