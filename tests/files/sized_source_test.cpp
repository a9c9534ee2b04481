// The sized source over a file and over memory: reads at any offset, short only at the
// end, and the tail of sources shorter and longer than it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regular_file.h"
#include "sized_source.h"
#include "temp_directory.h"

namespace {

std::string read_string(const SizedSource& source, std::uint64_t offset, std::size_t count)
{
    std::vector<std::uint8_t> buffer(count);
    const long got = read_at(source, offset, buffer);
    return got < 0 ? "failed" : std::string(buffer.begin(), buffer.begin() + got);
}

std::string tail_string(const SizedSource& source, std::size_t count)
{
    std::vector<std::uint8_t> buffer(count);
    const auto tail = read_tail(source, buffer);
    return {tail.begin(), tail.end()};
}

TEST(SizedSource, ReadsAtAnyOffsetAndItsTail)
{
    TempDirectory directory;
    const std::string content = "0123456789";
    TempDirectory::write("TEN", content);
    int error = 0;
    const FileDescriptor file = open_regular_file("TEN", error);
    ASSERT_TRUE(file.is_open());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    for (const SizedSource& source : {sized_file_source(file.fd), sized_memory_source({bytes, content.size()})}) {
        SCOPED_TRACE(source.fd == -1 ? "memory" : "file");
        EXPECT_EQ(source.size, 10u);
        EXPECT_EQ(read_string(source, 0, 4), "0123");
        EXPECT_EQ(read_string(source, 7, 4), "789") << "short at the end";
        EXPECT_EQ(read_string(source, 10, 4), "");
        EXPECT_EQ(read_string(source, 1ull << 40, 4), "") << "far past the end";
        EXPECT_EQ(tail_string(source, 3), "789");
        EXPECT_EQ(tail_string(source, 128), content) << "a tail longer than the source is all of it";
    }
    // A read from a descriptor that cannot be read reports the failure.
    EXPECT_EQ(read_string(SizedSource{-2, {}, 10}, 0, 4), "failed");
}

} // namespace
