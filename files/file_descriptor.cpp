/*
 * Descriptors are held by FileDescriptor, whose move assignment and destructor both go through
 * close(), so a descriptor it owns is given back once. The free functions take a bare number and
 * leave its ownership alone. read_up_to repeats read_some until the buffer is full or the file
 * ends.
 */
#include "file_descriptor.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this test, moving an object to itself would close the descriptor and lose it.
    if (this != &other) {
        close();
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

FileDescriptor::~FileDescriptor() { close(); }

bool FileDescriptor::close()
{
    if (fd < 0) return true;
    // Not retried on EINTR: Linux has released the descriptor whatever close reports.
    const int result = ::close(fd);
    // Cleared even when close failed, so that the destructor cannot close a number since reused
    // for another file.
    fd = -1;
    return result == 0;
}

bool readable_within(int fd, int timeout_ms)
{
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, timeout_ms) > 0 && (ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

long read_some(int fd, std::span<std::uint8_t> buffer)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

long read_up_to(int fd, std::span<std::uint8_t> buffer)
{
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const long got = read_some(fd, buffer.subspan(filled));
        // The count of bytes read before the failure is lost to the caller.
        if (got < 0) return -1;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<long>(filled);
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool flush_to_disk(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }
