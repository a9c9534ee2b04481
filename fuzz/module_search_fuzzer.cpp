// The application's module search over a directory the input describes: entry after
// entry (40 at most) a kind byte and a name (a length byte and its bytes). The kind's
// low three bits say what is made (a regular file, a directory, a FIFO, a link to a
// file, a dangling link, a link to a FIFO), bits 3-4 which suffix follows the name
// (none, ".MOD", ".mod", ".MoD"). The search must give the first visible regular file
// (or link to one) whose name ends in ".MOD" in any case, by the one order: ASCII
// letters folded to upper case, then bytes; empty when there is none. It never blocks.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "music_start.h"

namespace {

[[noreturn]] void fail(const char* property)
{
    std::fprintf(stderr, "module_search_fuzzer: %s\n", property);
    std::abort();
}

constexpr std::string_view Suffixes[] = {"", ".MOD", ".mod", ".MoD"};

// The order written out once more, apart from the module's: the name with a-z made
// upper case, and the name itself to part names equal but for case.
std::pair<std::string, std::string> sort_key(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return {folded, name};
}

bool is_module_name(const std::string& name)
{
    if (name.size() <= 4 || name[0] == '.') return false;
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return suffix == ".MOD";
}

bool make_entry(const std::string& name, int kind)
{
    switch (kind) {
    case 0: {
        // never through an entry made before: that may be a FIFO
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        close(fd);
        return true;
    }
    case 1: return mkdir(name.c_str(), 0755) == 0;
    case 2: return mkfifo(name.c_str(), 0600) == 0;
    case 3: return symlink((Scratch.base + "/target").c_str(), name.c_str()) == 0;
    case 4: return symlink("nowhere", name.c_str()) == 0;
    default: return symlink((Scratch.base + "/pipe").c_str(), name.c_str()) == 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    start_scratch();
    if (!(std::ofstream(Scratch.base + "/target") << "module") || mkfifo((Scratch.base + "/pipe").c_str(), 0600) != 0) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    enter_run_directory();

    std::optional<std::pair<std::string, std::string>> first;
    std::size_t pos = 0;
    for (int entries = 0; pos < size && entries < 40; ++entries) {
        const std::uint8_t kind_byte = data[pos++];
        std::size_t length = 0;
        if (pos < size) {
            length = data[pos++];
            length = std::min(length, size - pos);
        }
        std::string name(reinterpret_cast<const char*>(data + pos), length);
        pos += length;
        std::replace(name.begin(), name.end(), '/', '_');
        std::replace(name.begin(), name.end(), '\0', '_');
        name += Suffixes[(kind_byte >> 3) & 3];
        if (name.empty() || name == "." || name == "..") continue;
        const int kind = (kind_byte & 7) % 6;
        if (!make_entry(name, kind) || (kind != 0 && kind != 3) || !is_module_name(name)) continue;
        if (!first || sort_key(name) < *first) first = sort_key(name);
    }
    const std::string found = first_module_name();
    if (found != (first ? first->second : std::string())) fail("another module than the first by the order");
    leave_run_directory();
    return 0;
}
