// Golden screens: a page compared cell by cell with tests/golden/<name>.screen in the
// screen dump format (read as golden_text.h reads a golden file: UPDATE_GOLDEN=1
// rewrites it instead; review it in the diff).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "golden_text.h"
#include "screen_dump.h"

inline void expect_golden_screen(const std::string& name, const TextPage& page)
{
    const std::string actual = dump_page(page);
    const std::optional<std::string> expected_text = read_golden(name + ".screen", actual);
    if (!expected_text) return;
    TextPage expected{};
    std::string error;
    ASSERT_TRUE(parse_page_dump(*expected_text, expected, error)) << name << ".screen: " << error;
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
