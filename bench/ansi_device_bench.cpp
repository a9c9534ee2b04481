// Throughput of the ANSI text device against libvterm on the release files named on
// the command line (each byte interpreted into an 80 x 25 screen by both), and the time
// load_file takes for a 400-line file. After the run a table sets our MB/s beside
// libvterm's with the ratio, for each file, for the art (.ANS) and the text (.NFO, .LIT,
// .TXT, .DIZ) files together, and for both kinds together.
//   ansi_device_bench [benchmark flags] FILE...
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ansi_device.h"
#include "file_viewer.h"
#include "regular_file.h"
#include "memory_console.h"
#include "temp_directory.h"
#include "viewer_reset.h"

namespace {

MemoryConsole BenchConsole;

// Both interpreters get the bytes in writes of this size: libvterm 0.1.4 crashes on a
// single write of some megabytes.
constexpr std::size_t WriteBytes = 64 * 1024;

enum class FileKind { Art, Text, Other };

FileKind kind_of(const std::string& name)
{
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension == ".ANS") return FileKind::Art;
    if (extension == ".NFO" || extension == ".LIT" || extension == ".TXT" || extension == ".DIZ")
        return FileKind::Text;
    return FileKind::Other;
}

struct BenchFile {
    std::string name;
    std::string bytes;
    FileKind kind = FileKind::Other;
};

// The console's report, and the seconds per iteration of every benchmark by name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                seconds_[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    // Seconds for one pass over the files by one interpreter; negative if one is missing.
    double seconds(const std::string& interpreter, const std::vector<const BenchFile*>& files) const
    {
        double total = 0;
        for (const BenchFile* file : files) {
            const auto found = seconds_.find(interpreter + "/" + file->name);
            if (found == seconds_.end()) return -1;
            total += found->second;
        }
        return total;
    }

private:
    std::map<std::string, double> seconds_;
};

void print_ratio_line(const RatioReporter& reporter, const std::string& label,
                      const std::vector<const BenchFile*>& files)
{
    if (files.empty()) return;
    double bytes = 0;
    for (const BenchFile* file : files) bytes += static_cast<double>(file->bytes.size());
    const double ours_s = reporter.seconds("device", files);
    const double theirs_s = reporter.seconds("libvterm", files);
    if (ours_s <= 0 || theirs_s <= 0) return;
    std::printf("%-28s %10.2f %10.1f %10.1f %8.2fx\n", label.c_str(), bytes / 1e6, bytes / 1e6 / ours_s,
                bytes / 1e6 / theirs_s, theirs_s / ours_s);
}

void print_ratios(const RatioReporter& reporter, const std::vector<BenchFile>& files)
{
    std::printf("\n%-28s %10s %10s %10s %9s\n", "files", "MB", "ours MB/s", "vterm MB/s", "ratio");
    std::vector<const BenchFile*> art, text;
    for (const BenchFile& file : files) {
        print_ratio_line(reporter, file.name, {&file});
        if (file.kind == FileKind::Art) art.push_back(&file);
        if (file.kind == FileKind::Text) text.push_back(&file);
    }
    std::vector<const BenchFile*> release = art;
    release.insert(release.end(), text.begin(), text.end());
    print_ratio_line(reporter, "art (" + std::to_string(art.size()) + " files)", art);
    print_ratio_line(reporter, "text (" + std::to_string(text.size()) + " files)", text);
    print_ratio_line(reporter, "art and text", release);
}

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
        for (std::size_t at = 0; at < bytes.size(); at += WriteBytes)
            write_channel(channel, std::string_view(bytes).substr(at, WriteBytes));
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
        for (std::size_t at = 0; at < bytes.size(); at += WriteBytes)
            vterm_input_write(vt, bytes.data() + at, std::min(WriteBytes, bytes.size() - at));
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
        clear_screen();
        int error = 0;
        const FileDescriptor file = open_regular_file("LONG.NFO", error);
        ByteSource source = file_source(file.fd);
        load_file(source);
        benchmark::DoNotOptimize(FileView.NextRow);
    }
    reset_viewer_state();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<BenchFile> files;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "ansi_device_bench: cannot read %s\n", argv[i]);
            return 1;
        }
        BenchFile& added = files.emplace_back();
        added.name = std::filesystem::path(argv[i]).filename().string();
        added.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        added.kind = kind_of(added.name);
    }
    for (const BenchFile& file : files) {
        benchmark::RegisterBenchmark(("device/" + file.name).c_str(), device_throughput, file.bytes);
        benchmark::RegisterBenchmark(("libvterm/" + file.name).c_str(), vterm_throughput, file.bytes);
    }
    benchmark::RegisterBenchmark("load_file/400 lines", load_400_lines)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_ratios(reporter, files);
    benchmark::Shutdown();
    return 0;
}
