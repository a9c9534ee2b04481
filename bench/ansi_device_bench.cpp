// Throughput of the ANSI text device against libvterm on the release files named on
// the command line (each byte interpreted into an 80 x 25 screen by both), and the time
// load_file takes for a 400-line file.
//   ansi_device_bench [benchmark flags] FILE...
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ansi_device.h"
#include "file_viewer.h"
#include "memory_console.h"
#include "temp_directory.h"

namespace {

MemoryConsole BenchConsole;

void megabytes_per_second(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void device_throughput(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        start_text_screen(BenchConsole);
        start_ansi_device();
        TextChannel channel{};
        assign_ansi(channel);
        rewrite_channel(channel);
        write_channel(channel, bytes);
        close_channel(channel);
        benchmark::DoNotOptimize(Screen.Page);
    }
    megabytes_per_second(state, bytes.size());
}

void vterm_throughput(benchmark::State& state, const std::string& bytes)
{
    VTerm* vt = vterm_new(ScreenRows, ScreenColumns);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    for (auto _ : state) {
        vterm_screen_reset(screen, 1);
        vterm_input_write(vt, bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    vterm_free(vt);
    megabytes_per_second(state, bytes.size());
}

void load_400_lines(benchmark::State& state)
{
    const TempDirectory release;
    {
        std::ofstream file("LONG.NFO", std::ios::binary);
        for (int line = 1; line <= 400; ++line)
            file << "\x1b[1;3" << line % 8 << "m" << "Line " << line << " of a release text, with greets\r\n";
    }
    start_text_screen(BenchConsole);
    start_ansi_device();
    for (auto _ : state) {
        FileView.Rows = std::make_unique<BackBuffer>();
        FileView.FileName.assign("LONG.NFO");
        clear_screen();
        load_file();
        benchmark::DoNotOptimize(FileView.NextRow);
    }
    FileView = FileViewerState{};
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> contents;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "ansi_device_bench: cannot read %s\n", argv[i]);
            return 1;
        }
        contents.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    for (int i = 1; i < argc; ++i) {
        const std::string name = std::filesystem::path(argv[i]).filename().string();
        const std::string& bytes = contents[static_cast<std::size_t>(i - 1)];
        benchmark::RegisterBenchmark(("device/" + name).c_str(), device_throughput, bytes);
        benchmark::RegisterBenchmark(("libvterm/" + name).c_str(), vterm_throughput, bytes);
    }
    benchmark::RegisterBenchmark("load_file/400 lines", load_400_lines)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
