// The catalogue's start-up cost: build_catalogue over a directory of 399 release files,
// each with a SAUCE record (one directory read, one stat and one record read per file),
// and one read_sauce, which the list pays again for every row it draws.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "catalogue.h"
#include "sauce_reader.h"
#include "temp_directory.h"
#include "viewer_reset.h"

namespace {

// 399 release files, each with a SAUCE record, in the current directory.
void write_release_files()
{
    std::string record(128, ' ');
    record.replace(0, 7, "SAUCE00");
    const char* extensions[] = {".NFO", ".ANS", ".LIT"};
    for (int i = 0; i < CatalogueSlots - 1; ++i) {
        std::ofstream file(std::string(1, 'R').append(std::to_string(1000 + i)).append(extensions[i % 3]),
                           std::ios::binary);
        file << std::string(2000, 'x') << '\x1a' << record;
    }
}

void build_catalogue_399_files(benchmark::State& state)
{
    const TempDirectory release;
    write_release_files();
    for (auto _ : state) {
        reset_viewer_state();
        build_catalogue();
        benchmark::DoNotOptimize(Releases.EntryCount);
    }
    state.counters["files"] = Releases.EntryCount - 1;
}
BENCHMARK(build_catalogue_399_files)->Unit(benchmark::kMillisecond);

void read_sauce_of_a_listed_file(benchmark::State& state)
{
    const TempDirectory release;
    write_release_files();
    reset_viewer_state();
    build_catalogue();
    // the last entry: the name lookup walks the whole catalogue
    const std::string name(catalogue_slot(Releases.EntryCount - 1).Name.view());
    for (auto _ : state) benchmark::DoNotOptimize(read_sauce(name));
}
BENCHMARK(read_sauce_of_a_listed_file)->Unit(benchmark::kMicrosecond);

} // namespace
