// The scratch directory of the fuzzers that lay out a directory for every input: made
// once beside the system's temporary files and removed at exit. Each input gets a fresh
// "run" directory inside it as the current directory, and the directory libFuzzer started
// in is entered again afterwards, since libFuzzer reads its corpus and writes its crash
// files by relative names.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "temp_directory.h"

struct ScratchPlace {
    std::optional<TempDirectory> directory;
    std::string base;         // the scratch directory's path
    int start_directory = -1; // the directory libFuzzer started in, kept open
};

inline ScratchPlace Scratch;

// From LLVMFuzzerInitialize, before anything else uses Scratch.base.
inline void start_scratch()
{
    Scratch.directory.emplace(TempDirectory::Place::aside);
    Scratch.base = Scratch.directory->path().string();
    Scratch.start_directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Scratch.start_directory < 0) __builtin_trap();
}

// An empty base/run made the current directory; its path.
inline std::string enter_run_directory()
{
    const std::string run = Scratch.base + "/run";
    std::error_code ignored;
    std::filesystem::remove_all(run, ignored);
    if (mkdir(run.c_str(), 0755) != 0 || chdir(run.c_str()) != 0) __builtin_trap();
    return run;
}

// For fuzzers of code that may write a rescue file: XDG_STATE_HOME in the scratch
// directory, and the places the rescue falls back to (HOME, TMPDIR) there too, so
// nothing reaches the user's own directories.
inline std::string keep_state_in_scratch()
{
    const std::string state = Scratch.base + "/state";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    setenv("HOME", (Scratch.base + "/home").c_str(), 1);
    setenv("TMPDIR", Scratch.base.c_str(), 1);
    return state;
}

inline void leave_run_directory()
{
    if (fchdir(Scratch.start_directory) != 0) __builtin_trap();
}
