// Where a reader of file content takes its bytes from: an open file, or bytes already
// in memory. Code that parses content reads through this, so that tests and fuzzers
// hand it bytes directly and only the program's shell opens files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct ByteSource {
    int fd = -1;                           // read from this descriptor when it is not -1
    std::span<const std::uint8_t> bytes{}; // otherwise these, from offset on
    std::size_t offset = 0;
};

inline ByteSource file_source(int fd) { return ByteSource{fd, {}, 0}; }
inline ByteSource memory_source(std::span<const std::uint8_t> bytes) { return ByteSource{-1, bytes, 0}; }

// The next bytes, at most buffer.size(): the count, 0 at the end, -1 with errno set
// when reading the file fails.
long read_source(ByteSource& source, std::span<std::uint8_t> buffer);
