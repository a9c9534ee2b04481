// The forms and their field editor fed with key streams, in a scratch directory. The
// first input byte picks the form (low two bits); the rest are the keys, as read_key
// returns them (a 0 and the next byte are one extended key), typed at once. A stream
// that runs out ends the run; a form ended by its last field or by Escape returns.
//
// Whatever the keys, nothing reads or writes outside the page, the cursor stays on
// it, and the directory afterwards holds at most one application file and never a
// temporary one.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app_state.h"
#include "form_engine.h"
#include "fuzz_scratch.h"
#include "memory_console.h"

namespace {

[[noreturn]] void fail(const char* property)
{
    std::fprintf(stderr, "forms_fuzzer: %s\n", property);
    std::abort();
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
    std::error_code ignored;
    std::filesystem::remove_all(Scratch.base + "/state", ignored);
    const std::string run = enter_run_directory();

    MemoryConsole console;
    start_text_screen(console);
    App = AppState{};
    console.type_keys(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    try {
        run_form(data[0] & 3);
    } catch (const ScriptExhausted&) {
    } catch (const ProgramHalted&) {
    }
    if (Screen.CursorColumn < 1 || Screen.CursorColumn > ScreenColumns || Screen.CursorRow < 1 ||
        Screen.CursorRow > ScreenRows)
        fail("the cursor left the page");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp")) fail("a temporary file was left");
        ++files;
    }
    if (files > 1) fail("more than one file written");
    leave_run_directory();
    return 0;
}
