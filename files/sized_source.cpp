/*
 * Reads are clamped to the size recorded in the source, then served from memory or by pread.
 * read_tail turns a distance from the end into an offset and leaves the rest to read_at.
 */
#include "sized_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

SizedSource sized_file_source(int fd)
{
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0 && status.st_size > 0;
    return {fd, {}, known ? static_cast<std::uint64_t>(status.st_size) : 0};
}

long read_at(const SizedSource& source, std::uint64_t offset, std::span<std::uint8_t> buffer)
{
    if (offset >= source.size) return 0;
    // Cannot wrap, as offset is below size here. With size 100 and offset 90, a 32-byte buffer is
    // cut to 10.
    const std::uint64_t left = source.size - offset;
    if (buffer.size() > left) buffer = buffer.first(static_cast<std::size_t>(left));
    if (source.fd == -1) {
        std::copy_n(source.bytes.begin() + static_cast<std::ptrdiff_t>(offset), buffer.size(), buffer.begin());
        return static_cast<long>(buffer.size());
    }
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::pread(source.fd, buffer.data() + filled, buffer.size() - filled,
                                    static_cast<off_t>(offset + filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break; // the file shrank since its size was taken
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<long>(filled);
}

std::span<const std::uint8_t> read_tail(const SizedSource& source, std::span<std::uint8_t> buffer)
{
    // Capped at the size so that the offset below never goes under zero: a 128-byte buffer on 100
    // bytes reads 100 from offset 0.
    const std::uint64_t count = std::min<std::uint64_t>(buffer.size(), source.size);
    const long got = read_at(source, source.size - count, buffer.first(static_cast<std::size_t>(count)));
    // Covers only the bytes read, which may be fewer than count if the file shrank.
    return got < 0 ? std::span<const std::uint8_t>{} : std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(got));
}
