// The catalogue over a directory the input describes: names with control bytes,
// non-UTF-8 bytes, very long names, dot files, and directories, FIFOs and links named
// like release files. The scan must list exactly the regular release files, never
// block on a FIFO, show each under a twelve-character name of its own that the list
// draws in place, and lead from each shown name back to its file: the entry's DiskName
// is the real name, and the record read is that very file's.
#include <fcntl.h>
#include <stdlib.h>
#include <strings.h>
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
#include <set>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "images.h"
#include "list_window.h"
#include "fuzz_scratch.h"
#include "memory_console.h"
#include "sauce_reader.h"
#include "uncrunch.h"
#include "viewer_reset.h"

namespace {

// Says which property failed, then aborts, which libFuzzer reports as a crash.
[[noreturn]] void fail(const char* property)
{
    std::fprintf(stderr, "catalogue_fuzzer: %s\n", property);
    std::abort();
}

std::string LinkTarget; // a regular file outside the run's directory

// The input, entry after entry (40 at most): a kind byte, a name length byte and the
// name. The kind's low three bits say what is made, bits 3-4 which release suffix
// follows the name, bit 5 pads the name with x to 240 bytes first. Every regular file
// holds a SAUCE record titled with its own name.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;

    bool more() const { return pos < size; }
    std::uint8_t byte() { return pos < size ? data[pos++] : 0; }
    std::string bytes(std::size_t count)
    {
        count = std::min(count, size - pos);
        std::string taken(reinterpret_cast<const char*>(data + pos), count);
        pos += count;
        return taken;
    }
};

enum Kind { regular, directory, fifo, link_to_file, dangling_link, link_to_directory, kinds };

constexpr std::string_view Suffixes[] = {"", ".NFO", ".ans", ".LiT"};

// The record a file made here carries: its name, cut to the title's 35 bytes.
std::string record_of(const std::string& name)
{
    std::string record(128, ' ');
    record.replace(0, 5, "SAUCE");
    record.replace(7, std::min<std::size_t>(name.size(), 35), name.substr(0, 35));
    return record;
}

// Makes the entry; true when it exists afterwards as the kind asked for.
bool make_entry(const std::string& name, int kind)
{
    switch (kind) {
    case regular: {
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return false;
        const std::string record = record_of(name);
        const bool written = write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
        close(fd);
        return written;
    }
    case directory: return mkdir(name.c_str(), 0755) == 0;
    case fifo: return mkfifo(name.c_str(), 0644) == 0;
    case link_to_file: return symlink(LinkTarget.c_str(), name.c_str()) == 0;
    case dangling_link: return symlink("no-such-file", name.c_str()) == 0;
    default: return symlink(Scratch.base.c_str(), name.c_str()) == 0;
    }
}

bool is_release_name(const std::string& name)
{
    if (name.size() <= 4 || name[0] == '.') return false;
    const char* suffix = name.c_str() + name.size() - 4;
    return strcasecmp(suffix, ".NFO") == 0 || strcasecmp(suffix, ".ANS") == 0 || strcasecmp(suffix, ".LIT") == 0;
}

// Makes the directory the input describes in the current directory and returns the
// names the catalogue is to list.
std::set<std::string> make_directory(Reader& input)
{
    std::set<std::string> listed;
    for (int entries = 0; input.more() && entries < 40; ++entries) {
        const std::uint8_t kind_byte = input.byte();
        const int kind = (kind_byte & 7) % kinds;
        std::string name = input.bytes(input.byte());
        std::replace(name.begin(), name.end(), '/', '_'); // the two bytes no name holds
        std::replace(name.begin(), name.end(), '\0', '_');
        if (kind_byte & 0x20) name.resize(std::max<std::size_t>(name.size(), 240), 'x');
        name += Suffixes[(kind_byte >> 3) & 3];
        if (name.empty() || name == "." || name == "..") continue;
        if (make_entry(name, kind) && (kind == regular || kind == link_to_file) && is_release_name(name))
            listed.insert(name);
    }
    return listed;
}

void check_catalogue(const std::set<std::string>& expected)
{
    std::set<std::string> listed;
    std::set<std::string> shown;
    for (int slot = 1; slot < Releases.EntryCount; ++slot) {
        const CatalogueEntry& entry = catalogue_slot(slot);
        if (entry.Name.size() != NameWidth) fail("a Name is not twelve characters");
        if (entry.DiskName.empty()) continue; // a pattern that found nothing
        if (!listed.insert(std::string(entry.DiskName.view())).second) fail("a file is listed twice");
        if (!shown.insert(std::string(entry.Name.view())).second) fail("two files show the same Name");
        // Bytes the text layer acts on rather than draws (bell, backspace, line feed,
        // carriage return) would move the list's writing off its row.
        for (char c : entry.Name.view())
            if (c == 7 || c == 8 || c == 10 || c == 13) fail("a Name holds a control byte");
        // A link leads to the one target outside, whose record is its own.
        const std::string disk_name(entry.DiskName.view());
        const std::string title_source = std::filesystem::is_symlink(disk_name) ? "target" : disk_name;
        std::string title = title_source.substr(0, 32);
        title.resize(32, ' ');
        if (!read_sauce(entry.DiskName.view()) || entry.Title.view() != title) fail("a Name shows another file's record");
    }
    if (!std::includes(expected.begin(), expected.end(), listed.begin(), listed.end()))
        fail("something not a regular release file is listed");
    if (listed != expected) fail("a release file is missing");
    if (!catalogue_slot(Releases.EntryCount).Name.empty()) fail("the list does not end");
}

// The list screen with the window moved over every entry and back.
void draw_list()
{
    MemoryConsole console;
    start_text_screen(console);
    show_image(ListScreen);
    show_list_window();
    for (int slot = 1; slot < Releases.EntryCount; ++slot) move_selection_down();
    for (int slot = 1; slot < Releases.EntryCount; ++slot) move_selection_up();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    start_scratch();
    LinkTarget = Scratch.base + "/target";
    // By its full name: libFuzzer reads the corpus named on the command line after this,
    // from the directory it was started in.
    if (!(std::ofstream(LinkTarget, std::ios::binary) << record_of("target"))) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    enter_run_directory();
    Reader input{data, size};
    const std::set<std::string> expected = make_directory(input);
    reset_viewer_state();
    build_catalogue();
    check_catalogue(expected);
    draw_list();
    // Back where libFuzzer started, which reads the corpus by relative names.
    leave_run_directory();
    return 0;
}
