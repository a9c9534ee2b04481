// Opening a file in the art view (read_art_file: the SAUCE record, then the text a chunk
// at a time through the art dialect into the canvas), for a 4 MiB and a 100 MiB file,
// with the peak memory of one opening.
// Two kinds of file: colour art of CR LF lines, which scrolls (the 100 MiB one is cut
// at the canvas's row cap, so reading stops there), and art that places every line
// with ESC[H on rows 1-24 of one page, which never scrolls and so is read to its end.
// Each opening's peak memory is measured in a fresh run of the program.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <map>
#include <string>

#include "art_load.h"
#include "temp_directory.h"

namespace {

enum class Kind { scrolling, positioned };

// The files, written once into a temporary directory that lasts for the run.
const std::string& art_file(Kind kind, long bytes)
{
    static TempDirectory directory;
    static std::map<std::pair<Kind, long>, std::string> files;
    auto& path = files[{kind, bytes}];
    if (!path.empty()) return path;
    path =
        (directory.path() / ((kind == Kind::scrolling ? "scrolling-" : "positioned-") + std::to_string(bytes) + ".ans"))
            .string();
    std::string block;
    for (int line = 0; block.size() < (1 << 20); ++line) {
        if (kind == Kind::positioned) block += "\x1b[" + std::to_string(1 + line % 24) + ";1H"; // row 25 would scroll
        for (int run = 0; run < 8; ++run)
            block += "\x1b[1;3" + std::to_string(1 + (line + run) % 7) + ";4" + std::to_string(run % 8) +
                     "m\xDB\xDB\xB2\xB1\xB0 ";
        block += "\x1b[0m\r\n";
    }
    std::ofstream out(path, std::ios::binary);
    for (long written = 0; written < bytes; written += static_cast<long>(block.size()))
        out.write(block.data(),
                  static_cast<std::streamsize>(std::min<long>(bytes - written, static_cast<long>(block.size()))));
    return path;
}

// The peak resident memory of this process so far, in kB (VmHWM of /proc/self/status).
long peak_kb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// A run of this program started to measure one opening: it opens the file named in
// ZOL_OPEN_ONCE, writes its peak memory in kB to standard output and ends, before the
// benchmarks start.
const bool OpenedOnce = [] {
    const char* path = std::getenv("ZOL_OPEN_ONCE");
    if (path == nullptr) return false;
    if (*path != '\0') {
        ArtPiece piece;
        std::string error;
        read_art_file(path, piece, error);
    }
    std::printf("%ld\n", peak_kb());
    std::fflush(stdout);
    _exit(0);
}();

// The peak resident memory, in MiB, of a fresh run of this program that opens the file
// once (or, with "", nothing: the baseline of the process). A fresh one, not a fork: a
// fork would find the heap this process has freed already touched, and reuse it; and
// measured by the run itself, as what a process started from another holds before its
// program is loaded is the other's.
double child_peak_mib(const std::string& path)
{
    int output[2];
    if (::pipe(output) != 0) return 0;
    const std::string setting = "ZOL_OPEN_ONCE=" + path;
    char* const argv[] = {const_cast<char*>("art_view_bench"), nullptr};
    char* const envp[] = {const_cast<char*>(setting.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    pid_t child = 0;
    const bool started = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char text[32] = {};
    const ssize_t got = started ? ::read(output[0], text, sizeof text - 1) : 0;
    ::close(output[0]);
    int status = 0;
    if (started) ::waitpid(child, &status, 0);
    return got > 0 ? static_cast<double>(std::atol(text)) / 1024.0 : 0;
}

void open_in_art_view(benchmark::State& state, Kind kind, long bytes)
{
    const std::string& path = art_file(kind, bytes);
    state.counters["peak_MiB"] = child_peak_mib(path);
    state.counters["baseline_MiB"] = child_peak_mib("");
    ArtPiece piece;
    std::string error;
    for (auto _ : state) {
        read_art_file(path, piece, error);
        benchmark::DoNotOptimize(piece.Canvas.Cells.data());
    }
    state.counters["rows"] = piece.Canvas.Rows;
    state.counters["cut"] = piece.Canvas.Cut;
}

BENCHMARK_CAPTURE(open_in_art_view, scrolling_4MiB, Kind::scrolling, 4L << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(open_in_art_view, scrolling_100MiB, Kind::scrolling, 100L << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(open_in_art_view, positioned_4MiB, Kind::positioned, 4L << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(open_in_art_view, positioned_100MiB, Kind::positioned, 100L << 20)->Unit(benchmark::kMillisecond);

} // namespace
