// A file's content as a sized source that can be read at any offset: an open regular
// file (its size taken once, reads with pread, so nothing moves a shared file offset)
// or bytes in memory. Readers that need a file's end before its beginning (the SAUCE
// record) or read a huge file a chunk at a time (the art view) take their bytes here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct SizedSource {
    int fd = -1;                           // read from this descriptor when it is not -1
    std::span<const std::uint8_t> bytes{}; // otherwise these
    std::uint64_t size = 0;                // bytes in the source
};

// The open file's size comes from fstat (0 when that fails: nothing to read).
SizedSource sized_file_source(int fd);
inline SizedSource sized_memory_source(std::span<const std::uint8_t> bytes) { return {-1, bytes, bytes.size()}; }

// Fills as much of the buffer as the source holds from offset on: the count read (short
// only at the source's end), -1 with errno set when reading the file fails. An offset at
// or past the end reads 0 bytes.
long read_at(const SizedSource& source, std::uint64_t offset, std::span<std::uint8_t> buffer);

// The source's last buffer.size() bytes, or all of it when it is shorter: the bytes
// read, empty when reading fails.
std::span<const std::uint8_t> read_tail(const SizedSource& source, std::span<std::uint8_t> buffer);
