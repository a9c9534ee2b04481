// The one temporary directory of the tests, benchmarks and fuzzers: a fresh directory,
// made the current directory unless asked to stay aside, and on destruction the former
// current directory restored and the temporary one removed with all it holds.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

class TempDirectory {
public:
    // Current: the directory becomes the current one. Aside: the current directory stays
    // (a fuzzer's, which libFuzzer reads its corpus from by relative names).
    enum class Place { current, aside };

    explicit TempDirectory(Place place = Place::current) : place_(place)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zol-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
        previous_ = std::filesystem::current_path();
        if (place_ == Place::current) std::filesystem::current_path(path_);
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        if (place_ == Place::current) std::filesystem::current_path(previous_, ignored);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The names in the directory, hidden ones included.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
            found.insert(entry.path().filename().string());
        return found;
    }

    // The content of a regular file; empty for anything else.
    static std::string read(const std::string& name)
    {
        if (!std::filesystem::is_regular_file(name)) return {};
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }

private:
    Place place_;
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
