// Opening a file in the art view (read_art_file: the SAUCE record, the scan for a
// carriage return, the text through the ANSI device into the canvas), for a 4 MiB and
// a 100 MiB file, with the peak memory of one opening measured in a child process.
// Two kinds of file: colour art of CR LF lines, which scrolls (the 100 MiB one is cut
// at the canvas's row cap, so reading stops there), and art that places every line
// with ESC[H on rows 1-24 of one page, which never scrolls and so is read to its end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The peak resident memory, in MiB, of a child that opens the file once (or, without
// a file, does nothing: the baseline of the process).
double child_peak_mib(const std::string* path)
{
    const pid_t child = fork();
    if (child == 0) {
        if (path != nullptr) {
            ArtPiece piece;
            std::string error;
            read_art_file(*path, piece, error);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void open_in_art_view(benchmark::State& state, Kind kind, long bytes)
{
    const std::string& path = art_file(kind, bytes);
    // Measured first, while this process holds no canvas for the child to inherit.
    state.counters["peak_MiB"] = child_peak_mib(&path);
    state.counters["baseline_MiB"] = child_peak_mib(nullptr);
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
