// Golden text files: output compared byte for byte with tests/golden/<name>; a failure
// names the first line that differs. UPDATE_GOLDEN=1 rewrites the file instead; review
// it in the diff.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The golden file at tests/golden/<name>'s bytes; nothing when UPDATE_GOLDEN=1 has just
// rewritten it with the actual output, or when it is missing (a failure then says so).
inline std::optional<std::string> read_golden(const std::string& name, const std::string& actual)
{
    const std::string path = std::string(ZOL_SOURCE_DIR) + "/tests/golden/" + name;
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << path << " is missing; run with UPDATE_GOLDEN=1 to create it";
        return std::nullopt;
    }
    std::stringstream expected;
    expected << file.rdbuf();
    return expected.str();
}

inline void expect_golden_text(const std::string& name, const std::string& actual)
{
    const std::optional<std::string> expected = read_golden(name, actual);
    if (!expected || *expected == actual) return;
    std::istringstream want(*expected);
    std::istringstream got(actual);
    std::string want_line;
    std::string got_line;
    for (int line = 1;; ++line) {
        const bool more_wanted = static_cast<bool>(std::getline(want, want_line));
        const bool more_got = static_cast<bool>(std::getline(got, got_line));
        if (!more_wanted && !more_got) break;
        if (more_wanted && more_got && want_line == got_line) continue;
        ADD_FAILURE() << name << ": line " << line << " differs\n  expected: " << (more_wanted ? want_line : "(none)")
                      << "\n  actual:   " << (more_got ? got_line : "(none)");
        return;
    }
    ADD_FAILURE() << name << ": the line ends differ";
}
