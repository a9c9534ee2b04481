// Golden screens: a page compared cell by cell with tests/golden/<name>.screen in the
// screen dump format. UPDATE_GOLDEN=1 rewrites the file instead; review it in the diff.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "screen_dump.h"

inline void expect_golden_screen(const std::string& name, const TextPage& page)
{
    const std::string path = std::string(ZOL_SOURCE_DIR) + "/tests/golden/" + name + ".screen";
    const std::string actual = dump_page(page);
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path << " is missing; run with UPDATE_GOLDEN=1 to create it";
    std::stringstream expected_text;
    expected_text << file.rdbuf();
    TextPage expected{};
    std::string error;
    ASSERT_TRUE(parse_page_dump(expected_text.str(), expected, error)) << path << ": " << error;
    if (expected == page) return;
    // Name the first differing row, glyph lines first, then attribute lines.
    std::istringstream want(dump_page(expected));
    std::istringstream got(actual);
    std::string want_line;
    std::string got_line;
    for (int line = 0; std::getline(want, want_line) && std::getline(got, got_line); ++line) {
        if (want_line == got_line) continue;
        const char* kind = line < ScreenRows ? "glyphs" : "attributes";
        ADD_FAILURE() << name << ": row " << (line % ScreenRows) + 1 << " " << kind << " differ\n  expected: "
                      << want_line << "\n  actual:   " << got_line;
        return;
    }
}
