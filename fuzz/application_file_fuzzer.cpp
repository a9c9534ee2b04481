// The application file's name, its check and the existence check, fed with the bytes
// of an answer slot, in a scratch directory. The first input byte picks the form (low
// two bits) and what already lies at the file's name on the second write (bits 2-4):
// nothing, a file, a directory, a FIFO, a dangling link or a link to a FIFO. The rest
// is the abbreviation slot's text.
//
// A name that fails the check writes nothing. One that passes writes exactly one file
// holding the answers, which the directory lists under the whole name without a
// control byte, or ends with the run-time error of a name the file
// system refuses (path not found: too long), leaving nothing in the directory and the
// answers in the rescue file; a part of the name taken as a directory (file not
// found) is a fault. Whatever then lies at that name counts as an existing file: the
// second write changes nothing and never blocks on a FIFO.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "app_reset.h"
#include "app_state.h"
#include "application_file.h"
#include "fuzz_scratch.h"
#include "memory_console.h"

namespace {

[[noreturn]] void fail(const char* property)
{
    std::fprintf(stderr, "application_file_fuzzer: %s\n", property);
    std::abort();
}

struct Form {
    const char* kind;
    int abbreviation_slot;
    int terminator_slot;
    const char* suffix;
};
constexpr std::array<Form, 4> Forms = {{
    {"MUZ", 2, 65, "-MUZ.APP"},
    {"ART", 2, 45, "-ART.APP"},
    {"CODE", 2, 38, "-CODE.APP"},
    {"LIT", 4, 33, "-LIT.APP"},
}};

std::set<std::string> names_in(const std::string& directory)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored))
        names.insert(entry.path().filename().string());
    return names;
}

std::string content_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string answers(int terminator_slot)
{
    std::string content;
    for (int slot = 1; slot <= terminator_slot; ++slot) content += std::string(App.AnswerLines[slot].view()) + "\r\n";
    return content;
}

// Runs write_application; the run-time error it ended with, if it did.
std::optional<int> halted_writing()
{
    MemoryConsole console;
    start_text_screen(console);
    try {
        write_application();
    } catch (const ProgramHalted& halted) {
        return halted.exit_code;
    }
    return std::nullopt;
}

// The directory's entry carries the whole name: it ends as the name does in printable
// ASCII, which reaches the directory byte for byte (a name cut short at a NUL would
// lose its suffix), and no control byte reaches the directory.
bool named_in_full(const std::string& entry, const ShortText& name)
{
    std::string tail;
    for (int i = name.size() - 1; i >= 0 && name[i] >= 32 && name[i] < 127; --i)
        tail.insert(tail.begin(), static_cast<char>(name[i]));
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; };
    return entry.ends_with(tail) && std::none_of(entry.begin(), entry.end(), control);
}

constexpr int PathNotFound = 3; // the run-time error of a name the file system refuses

void place_entry(const std::string& name, int kind)
{
    switch (kind) {
    case 1: std::ofstream(name, std::ios::binary) << "someone's file"; break;
    case 2: mkdir(name.c_str(), 0755); break;
    case 3: mkfifo(name.c_str(), 0600); break;
    case 4: symlink("nowhere", name.c_str()); break;
    case 5:
        mkfifo((Scratch.base + "/pipe").c_str(), 0600);
        symlink((Scratch.base + "/pipe").c_str(), name.c_str());
        break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    start_scratch();
    keep_state_in_scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string rescue = Scratch.base + "/state/zol";
    std::error_code ignored;
    std::filesystem::remove_all(rescue, ignored);
    std::filesystem::remove(Scratch.base + "/pipe", ignored);
    const std::string run = enter_run_directory();

    const Form& form = Forms[data[0] & 3];
    const int placed = (data[0] >> 2) & 7;
    reset_app_state();
    for (int slot = 1; slot < form.terminator_slot; ++slot) App.AnswerLines[slot].assign("a\r");
    App.AnswerLines[form.abbreviation_slot].assign(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    App.AnswerLines[form.terminator_slot].assign(TerminatorLine);
    App.FormKind.assign(form.kind);

    ShortText expected_name = App.AnswerLines[form.abbreviation_slot];
    expected_name.append(std::string_view(form.suffix));
    const ShortText name = application_file_name();
    if (!(name == expected_name)) fail("the name is not the slot and the suffix");
    const bool accepted = application_name_accepted(name);

    const std::string content = answers(form.terminator_slot);
    const std::optional<int> halted = halted_writing();
    const std::set<std::string> written = names_in(run);
    if (!accepted) {
        if (halted || !written.empty()) fail("a refused name wrote something");
    } else if (halted) {
        if (*halted != PathNotFound) fail("an accepted name ended in an error other than the file system refusing it");
        if (!written.empty()) fail("a failed write left something behind");
        const std::set<std::string> kept = names_in(rescue);
        if (kept.size() > 1) fail("more than one rescue file");
        if (kept.size() == 1 && content_of(rescue + "/" + *kept.begin()) != content)
            fail("the rescue file lost answers");
    } else {
        if (written.size() != 1) fail("not exactly one file written");
        const std::string file = *written.begin();
        if (!named_in_full(file, name)) fail("the directory lists the file under another name");
        if (content_of(file) != content) fail("the file does not hold the answers");
        // Whatever lies at the name now, the next write leaves it alone.
        if (placed >= 1 && placed <= 5) {
            std::filesystem::remove(file);
            place_entry(file, placed);
        }
        const auto type = std::filesystem::symlink_status(file, ignored).type();
        const std::string before = type == std::filesystem::file_type::regular ? content_of(file) : "";
        App.AnswerLines[1].assign("another handle\r");
        if (halted_writing()) fail("an existing name ended the program");
        if (names_in(run) != written) fail("a second write changed the directory");
        if (std::filesystem::symlink_status(file, ignored).type() != type) fail("an existing entry was replaced");
        if (type == std::filesystem::file_type::regular && content_of(file) != before) fail("a file was overwritten");
    }
    leave_run_directory();
    return 0;
}
