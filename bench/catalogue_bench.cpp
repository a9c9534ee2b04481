// The catalogue's start-up cost: build_catalogue over a directory of 399 release files,
// each with a SAUCE record (one directory read, one stat and one record read per file),
// and one read_sauce, which the list pays again for every row it draws.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue.h"
#include "sauce_reader.h"

namespace {

// A temporary directory of 399 files, current while it lives.
class ReleaseDirectory {
public:
    ReleaseDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zol-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        std::string record(128, ' ');
        record.replace(0, 7, "SAUCE00");
        const char* extensions[] = {".NFO", ".ANS", ".LIT"};
        for (int i = 0; i < CatalogueSlots - 1; ++i) {
            std::ofstream file(std::string(1, 'R').append(std::to_string(1000 + i)).append(extensions[i % 3]), std::ios::binary);
            file << std::string(2000, 'x') << '\x1a' << record;
        }
    }
    ~ReleaseDirectory()
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

void build_catalogue_399_files(benchmark::State& state)
{
    const ReleaseDirectory release;
    for (auto _ : state) {
        Releases = CatalogueState{};
        build_catalogue();
        benchmark::DoNotOptimize(Releases.EntryCount);
    }
    state.counters["files"] = Releases.EntryCount - 1;
}
BENCHMARK(build_catalogue_399_files)->Unit(benchmark::kMillisecond);

void read_sauce_of_a_listed_file(benchmark::State& state)
{
    const ReleaseDirectory release;
    Releases = CatalogueState{};
    build_catalogue();
    // the last entry: the name lookup walks the whole catalogue
    const std::string name(catalogue_slot(Releases.EntryCount - 1).Name.view());
    for (auto _ : state) benchmark::DoNotOptimize(read_sauce(name));
}
BENCHMARK(read_sauce_of_a_listed_file)->Unit(benchmark::kMicrosecond);

} // namespace
