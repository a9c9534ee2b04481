#include "sauce_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view SauceId = "SAUCE";

bool read_exactly(int fd, std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = read(fd, buffer + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Closes the descriptor however the read ends.
struct FileCloser {
    int fd;
    ~FileCloser() { close(fd); }
};

// Opens a regular file of the current directory for reading, or returns -1. Anything
// else (a directory, FIFO, socket or device) is refused before it is opened, and
// checked again on the descriptor, so it can never block the viewer or be read.
int open_release_file(std::string_view disk_name)
{
    const std::string path(disk_name);
    if (path.find('\0') != std::string::npos) return -1; // no file has such a name
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return -1;
    if (!S_ISREG(status.st_mode)) return -1;
    // O_NONBLOCK: should the name have become a FIFO since the stat, the open still
    // returns at once, and the check below refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

void reset_sauce_reader() { Releases.Sauce.fill(0); }

bool read_sauce(std::string_view name)
{
    reset_sauce_reader();
    const std::string_view disk_name = disk_name_of(name);
    if (disk_name.empty()) return false;
    const int fd = open_release_file(disk_name);
    if (fd < 0) return false;
    const FileCloser closer{fd};
    if (lseek(fd, -static_cast<off_t>(Releases.Sauce.size()), SEEK_END) < 0) return false;
    if (!read_exactly(fd, Releases.Sauce.data(), Releases.Sauce.size())) {
        reset_sauce_reader();
        return false;
    }
    // nothing but the identifier is examined: not the version, not the types
    return std::string_view(reinterpret_cast<const char*>(Releases.Sauce.data()), SauceId.size()) == SauceId;
}
