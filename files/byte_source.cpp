/*
 * Hands out the next bytes from a descriptor or from memory through one call.
 */
#include "byte_source.h"

#include <algorithm>

#include "file_descriptor.h"

long read_source(ByteSource& source, std::span<std::uint8_t> buffer)
{
    if (source.fd != -1) return read_some(source.fd, buffer);
    // With 10 bytes, offset 8 and room for 4, count is 2; the next call gives 0.
    const std::size_t count = std::min(buffer.size(), source.bytes.size() - source.offset);
    std::copy_n(source.bytes.begin() + static_cast<std::ptrdiff_t>(source.offset), count, buffer.begin());
    source.offset += count;
    return static_cast<long>(count);
}
