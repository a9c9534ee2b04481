// The one owner of an open file descriptor, and the read and write loops every part of
// the programs uses on one: a signal that interrupts a call (EINTR) never ends a read
// or a write early, and a short write is carried on until every byte is out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Closes its descriptor when it goes; moved, never copied. fd is -1 when it owns none.
struct FileDescriptor {
    int fd = -1;

    FileDescriptor() = default;
    explicit FileDescriptor(int owned)
        : fd(owned)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : fd(other.fd)
    {
        other.fd = -1;
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool is_open() const { return fd >= 0; }
    // Gives the descriptor up to the caller, who closes it.
    int release()
    {
        const int owned = fd;
        fd = -1;
        return owned;
    }
    // Closes now; false with errno set when close reports a failure (a delayed write
    // error of a network or full file system shows here).
    bool close();
};

// One read of at most buffer.size() bytes: the count read, 0 at the end of the file,
// -1 with errno set on failure.
long read_some(int fd, std::span<std::uint8_t> buffer);
// Whether the descriptor has bytes to read (or its end) within timeout_ms (-1: as long
// as it takes); a signal that interrupts the wait counts as nothing ready.
bool readable_within(int fd, int timeout_ms);
// Reads until the buffer is full or the file ends: the count read, -1 with errno set
// on failure.
long read_up_to(int fd, std::span<std::uint8_t> buffer);
// Writes every byte; false with errno set on failure.
bool write_all(int fd, std::string_view bytes);
// Waits until what was written is on the disk; false with errno set on failure. A file
// that cannot be synchronised (EINVAL: a pipe, some special file systems) counts as done.
bool flush_to_disk(int fd);
