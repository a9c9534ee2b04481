// Any file content: read_sauce finds a record exactly when the last 128 bytes start
// with "SAUCE", and the record holds those bytes, or zeros for a shorter file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "catalogue.h"
#include "sauce_reader.h"
#include "temp_directory.h"
#include "viewer_reset.h"

namespace {
std::optional<TempDirectory> Scratch;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Scratch.emplace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream("FUZZ.ANS", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    reset_viewer_state();
    // As the list passes it: a catalogue Name padded to twelve characters.
    const bool found = read_sauce("FUZZ.ANS    ");
    const std::size_t record = Releases.Sauce.size();
    const bool expected = size >= record && std::memcmp(data + size - record, "SAUCE", 5) == 0;
    if (found != expected) __builtin_trap();
    if (size >= record ? !std::equal(Releases.Sauce.begin(), Releases.Sauce.end(), data + size - record)
                       : std::any_of(Releases.Sauce.begin(), Releases.Sauce.end(), [](std::uint8_t b) { return b != 0; }))
        __builtin_trap();
    return 0;
}
