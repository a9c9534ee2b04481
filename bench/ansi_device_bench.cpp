// Throughput of the ANSI interpreter against libvterm on the files named on the command
// line, and the time load_file takes for a 400-line file.
//   The hot loop: each file interpreted again and again into an 80 x 25 screen, by the
//   release viewer's device and by libvterm; a table then sets our MB/s beside
//   libvterm's for each file, the art (.ANS), the text (.NFO, .LIT, .TXT, .DIZ) and
//   both, the two taking turns on each file so that on a shared machine both meet the
//   same load.
//   The cold mixed pass: every file fed once, one after another in an order that mixes
//   their kinds, as a user's run meets them, in rounds that take turns: the 1995
//   dialect (the device on the text screen), the art dialect (on an 80 x 25 page, and
//   the art view's whole load of a canvas), libvterm, and a trivial loop that classifies
//   each byte and stores the glyphs, the floor any interpreter stands on. Its table
//   gives each one's MB/s, libvterm's time over its time, and its time over the floor's,
//   for all the files and for the art and the text alone.
//   ansi_device_bench [benchmark flags] FILE... [--cold FILE...]
#include <benchmark/benchmark.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ansi_device.h"
#include "art_load.h"
#include "file_viewer.h"
#include "regular_file.h"
#include "memory_console.h"
#include "temp_directory.h"
#include "viewer_reset.h"

namespace {

// Shared by device_pass and load_400_lines, which each start the text screen on it before they
// write.
MemoryConsole BenchConsole;

// Both interpreters get the bytes in writes of this size: libvterm 0.1.4 crashes on a
// single write of some megabytes.
constexpr std::size_t WriteBytes = 64 * 1024;

enum class FileKind { Art, Text, Other };

// The extension is raised to capitals before the comparison, so "demo.Nfo" counts as Text. A file
// of kind Other is still measured and gets its own table line, but enters none of the group
// totals.
FileKind kind_of(const std::string& name)
{
    std::string extension = std::filesystem::path(name).extension().string();
    // The parameter is unsigned char because toupper is undefined for negative values, which bytes
    // above 127 would be where char is signed.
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

// Reports the rate twice: as the library's bytes per second, and as a counter in units of
// 1,000,000 bytes, the same unit the closing table uses. The counter is given the size of one
// pass; its flag makes the library multiply by the iterations and divide by the time.
void megabytes_per_second(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// One timed pass of our device. Starting the screen and the device and opening and closing the
// channel are inside the measured time, as the screen reset is in Vterm::pass.
void device_pass(const std::string& bytes)
{
    start_text_screen(BenchConsole);
    start_ansi_device();
    TextChannel channel{};
    assign_ansi(channel);
    rewrite_channel(channel);
    for (std::size_t at = 0; at < bytes.size(); at += WriteBytes)
        write_channel(channel, std::string_view(bytes).substr(at, WriteBytes));
    close_channel(channel);
    // Marks the page as used, so that the optimizer cannot drop the work that fills it.
    benchmark::DoNotOptimize(Screen.Page);
}

// Owns one libvterm terminal from construction to destruction. Copying is deleted because two
// copies would free the same terminal twice. The screen belongs to the terminal and is not freed
// separately.
struct Vterm {
    VTerm* vt = vterm_new(ScreenRows, ScreenColumns);
    VTermScreen* screen = nullptr;
    Vterm()
    {
        // Bytes above 127 are to be taken as single characters, not as parts of UTF-8 sequences.
        vterm_set_utf8(vt, 0);
        screen = vterm_obtain_screen(vt);
    }
    ~Vterm() { vterm_free(vt); }
    Vterm(const Vterm&) = delete;
    Vterm& operator=(const Vterm&) = delete;

    void pass(const std::string& bytes)
    {
        // A hard reset before each pass, so that colours, cursor and modes left by the last pass
        // do not carry over. The terminal itself is reused, which keeps its allocation out of the
        // timing.
        vterm_screen_reset(screen, 1);
        for (std::size_t at = 0; at < bytes.size(); at += WriteBytes)
            vterm_input_write(vt, bytes.data() + at, std::min(WriteBytes, bytes.size() - at));
        benchmark::ClobberMemory();
    }
};

void device_throughput(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) device_pass(bytes);
    megabytes_per_second(state, bytes.size());
}

void vterm_throughput(benchmark::State& state, const std::string& bytes)
{
    Vterm vterm;
    for (auto _ : state) vterm.pass(bytes);
    megabytes_per_second(state, bytes.size());
}

// Seconds for one pass over a file: the fastest of rounds in which our device and
// libvterm take turns.
struct PassSeconds {
    double ours = 1e9;
    double theirs = 1e9;
};

// Returns the mean over the passes, not the fastest; take_turns picks the fastest of these means.
template <typename Pass>
double seconds_per_pass(Pass pass, int passes)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / passes;
}

PassSeconds take_turns(const std::string& bytes)
{
    Vterm vterm;
    // Short files are repeated so that one timing covers about 2 MB: 100,000 bytes give 19 passes,
    // and anything from 2,000,000 bytes up gives one. The added 1 keeps an empty file from
    // dividing by zero.
    const int passes = static_cast<int>(std::max<std::size_t>(1, 2'000'000 / (bytes.size() + 1)));
    const int rounds = bytes.size() > 10'000'000 ? 3 : 15;
    PassSeconds best;
    // Taking the minimum over the rounds discards those slowed by other load, which can only add
    // time.
    for (int round = 0; round < rounds; ++round) {
        best.ours = std::min(best.ours, seconds_per_pass([&] { device_pass(bytes); }, passes));
        best.theirs = std::min(best.theirs, seconds_per_pass([&] { vterm.pass(bytes); }, passes));
    }
    return best;
}

// Prints one table line for a single file or a group; an empty group prints nothing. The rate is
// total bytes over total time, not a mean of rates: 1 MB in 0.01 s and 1 MB in 0.04 s give 40
// MB/s, not 62.5.
void print_ratio_line(const std::string& label, const std::vector<const BenchFile*>& files,
                      const std::vector<PassSeconds>& seconds, const std::vector<BenchFile>& all)
{
    if (files.empty()) return;
    double bytes = 0;
    PassSeconds total{0, 0};
    for (const BenchFile* file : files) {
        bytes += static_cast<double>(file->bytes.size());
        // The pointer's distance from the start of all is the index into seconds. So the pointers
        // in files must point into all itself, not into a copy, and seconds must have one entry
        // per file in the same order.
        const PassSeconds& taken = seconds[static_cast<std::size_t>(file - all.data())];
        total.ours += taken.ours;
        total.theirs += taken.theirs;
    }
    // The ratio is their time over ours: 0.02 s against 0.01 s prints 2.00x, so above 1 our device
    // is the faster.
    std::printf("%-28s %10.2f %10.1f %10.1f %8.2fx\n", label.c_str(), bytes / 1e6, bytes / 1e6 / total.ours,
                bytes / 1e6 / total.theirs, total.theirs / total.ours);
}

void print_ratios(const std::vector<BenchFile>& files)
{
    std::vector<PassSeconds> seconds;
    for (const BenchFile& file : files) seconds.push_back(take_turns(file.bytes));
    std::printf("\n%-28s %10s %10s %10s %9s\n", "files (taking turns)", "MB", "ours MB/s", "vterm MB/s", "ratio");
    std::vector<const BenchFile*> art, text;
    for (const BenchFile& file : files) {
        print_ratio_line(file.name, {&file}, seconds, files);
        if (file.kind == FileKind::Art) art.push_back(&file);
        if (file.kind == FileKind::Text) text.push_back(&file);
    }
    std::vector<const BenchFile*> release = art;
    release.insert(release.end(), text.begin(), text.end());
    print_ratio_line("art (" + std::to_string(art.size()) + " files)", art, seconds, files);
    print_ratio_line("text (" + std::to_string(text.size()) + " files)", text, seconds, files);
    print_ratio_line("art and text", release, seconds, files);
}

// --- the cold mixed pass --------------------------------------------------------------

void art_pass(const std::string& bytes)
{
    ArtPiece piece;
    read_art_bytes(bytes, piece);
    benchmark::DoNotOptimize(piece.Canvas.Cells.data());
}

// The art dialect on a page of 80 x 25 whose rows are a ring, as the device's are.
void art_page_pass(const std::string& bytes)
{
    static TextPage cells;
    AnsiPage page;
    page.Cells = cells.data();
    page.NewRow = [](AnsiPage& ring, TextCell blank) {
        scroll_page_ring(ring, blank);
        return true;
    };
    AnsiState state;
    for (std::size_t at = 0; at < bytes.size() && !state.Ended; at += WriteBytes)
        ansi_interpret(ArtDialect, state, page,
                       {reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, std::min(WriteBytes, bytes.size() - at)});
    benchmark::DoNotOptimize(cells);
}

// The floor: each byte looked up in a table of the bytes that are not glyphs, the
// glyphs stored as cells round a page.
void floor_pass(const std::string& bytes)
{
    static constexpr std::array<bool, 256> Control = [] {
        std::array<bool, 256> control{};
        for (int c : {7, 8, 9, 10, 12, 13, 26, 27}) control[static_cast<std::size_t>(c)] = true;
        return control;
    }();
    static TextPage cells;
    std::size_t at = 0;
    unsigned controls = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (Control[byte]) {
            ++controls;
            continue;
        }
        cells[at] = TextCell{byte, 7};
        if (++at == cells.size()) at = 0;
    }
    benchmark::DoNotOptimize(cells);
    benchmark::DoNotOptimize(controls);
}

struct ColdEngine {
    const char* name;
    double seconds = 1e9; // the fastest round
};

// The fastest of rounds in which the engines take turns, each over every file once.
std::vector<ColdEngine> cold_pass(const std::vector<const BenchFile*>& files, int rounds)
{
    Vterm vterm;
    std::vector<ColdEngine> engines = {{"libvterm"}, {"byte loop floor"}, {"1995 dialect (device)"},
                                       {"art dialect (80 x 25)"}, {"art dialect (canvas)"}};
    const std::function<void(const std::string&)> passes[] = {
        [&](const std::string& bytes) { vterm.pass(bytes); }, floor_pass, device_pass, art_page_pass, art_pass};
    for (int round = 0; round < rounds; ++round)
        for (std::size_t engine = 0; engine < engines.size(); ++engine) {
            const auto start = std::chrono::steady_clock::now();
            for (const BenchFile* file : files) passes[engine](file->bytes);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            engines[engine].seconds = std::min(engines[engine].seconds, seconds);
        }
    return engines;
}

void print_cold_pass(const std::string& label, const std::vector<const BenchFile*>& files)
{
    if (files.empty()) return;
    double bytes = 0;
    for (const BenchFile* file : files) bytes += static_cast<double>(file->bytes.size());
    const std::vector<ColdEngine> engines = cold_pass(files, 5);
    const double vterm = engines[0].seconds;
    const double floor = engines[1].seconds;
    std::printf("\n%s: %zu files, %.1f MB, each fed once\n", label.c_str(), files.size(), bytes / 1e6);
    std::printf("%-24s %10s %12s %12s\n", "", "MB/s", "x libvterm", "x floor time");
    for (const ColdEngine& engine : engines)
        std::printf("%-24s %10.1f %12.2f %12.2f\n", engine.name, bytes / 1e6 / engine.seconds, vterm / engine.seconds,
                    engine.seconds / floor);
}

void print_cold_passes(const std::vector<BenchFile>& files)
{
    // One order that mixes the kinds of file, as a user's run meets them (a corpus's
    // names, as a shell sorts them, come kind by kind), the same in every run.
    std::vector<const BenchFile*> all, art, text;
    for (const BenchFile& file : files) all.push_back(&file);
    std::shuffle(all.begin(), all.end(), std::mt19937(2025));
    for (const BenchFile* file : all) {
        if (file->kind == FileKind::Art) art.push_back(file);
        if (file->kind == FileKind::Text) text.push_back(file);
    }
    print_cold_pass("cold mixed pass, all files", all);
    print_cold_pass("cold pass, art (.ANS)", art);
    print_cold_pass("cold pass, text (.NFO .LIT .TXT .DIZ)", text);
}

// The file is written once, before the timed loop; opening and reading it, a new row buffer and
// the clearing of the screen are timed in each iteration.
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
    // The files named before --cold run in the hot loop too; those after it in the cold
    // pass alone (a corpus of hundreds of files: bench/make_art_corpus.py).
    std::vector<BenchFile> files;
    std::size_t hot_files = 0;
    bool cold_only = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--cold") {
            cold_only = true;
            continue;
        }
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "ansi_device_bench: cannot read %s\n", argv[i]);
            return 1;
        }
        BenchFile& added = files.emplace_back();
        added.name = std::filesystem::path(argv[i]).filename().string();
        added.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        added.kind = kind_of(added.name);
        if (!cold_only) ++hot_files;
    }
    const std::vector<BenchFile> hot(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(hot_files));
    for (const BenchFile& file : hot) {
        benchmark::RegisterBenchmark(("device/" + file.name).c_str(), device_throughput, file.bytes);
        benchmark::RegisterBenchmark(("libvterm/" + file.name).c_str(), vterm_throughput, file.bytes);
    }
    benchmark::RegisterBenchmark("load_file/400 lines", load_400_lines)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    print_ratios(hot);
    print_cold_passes(files);
    benchmark::Shutdown();
    return 0;
}
