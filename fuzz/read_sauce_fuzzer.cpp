// Any file content: sauce_record_of finds a record exactly when the last 128 bytes
// start with "SAUCE", and the record holds those bytes, or zeros for a shorter input;
// read_sauce over a file of those bytes finds the same. The scratch file is named by
// its whole path and the current directory is left alone, so libFuzzer finds corpus
// directories named relative to where it was started.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "sauce_reader.h"
#include "temp_directory.h"
#include "viewer_reset.h"

namespace {
std::optional<TempDirectory> Scratch;
std::string FilePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Scratch.emplace(TempDirectory::Place::aside);
    FilePath = (Scratch->path() / "FUZZ.ANS").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SauceRecord record{};
    record.fill(0xAA);
    const bool found = sauce_record_of({data, size}, record);
    const std::size_t length = record.size();
    const bool expected = size >= length && std::memcmp(data + size - length, "SAUCE", 5) == 0;
    if (found != expected) __builtin_trap();
    if (size >= length ? !std::equal(record.begin(), record.end(), data + size - length)
                       : std::any_of(record.begin(), record.end(), [](std::uint8_t b) { return b != 0; }))
        __builtin_trap();

    std::ofstream(FilePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    reset_viewer_state();
    // As a caller may pass it: the name padded with blanks.
    if (read_sauce(FilePath + "    ") != found || Sauce.Record != record) __builtin_trap();
    return 0;
}
