// Both programs find files in one order: the catalogue of the viewer lists release
// files in the order that the application's *.MOD search picks the first module by.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue.h"
#include "directory_search.h"
#include "music_start.h"
#include "temp_directory.h"
#include "viewer_reset.h"

namespace {

// The catalogue's *.NFO entries, extension cut off.
std::vector<std::string> catalogue_order()
{
    reset_viewer_state();
    build_catalogue();
    std::vector<std::string> stems;
    for (int slot = 1; !catalogue_slot(slot).Name.empty(); ++slot) {
        const std::string_view name = catalogue_slot(slot).DiskName.view();
        if (name.ends_with(".NFO")) stems.emplace_back(name.substr(0, name.size() - 4));
    }
    reset_viewer_state();
    return stems;
}

// The application's first module, taken away again and again until none is left.
std::vector<std::string> module_order()
{
    std::vector<std::string> stems;
    for (std::string name; !(name = first_module_name()).empty(); std::filesystem::remove(name))
        stems.push_back(name.substr(0, name.size() - 4));
    return stems;
}

TEST(SearchOrder, OneRuleForBothPrograms)
{
    struct Case {
        const char* name;
        std::vector<std::string> stems; // in the order both searches give
    };
    const std::vector<Case> cases = {
        // folded to upper case, 'A' (65) comes before '_' (95), '[' (91) and '~'
        {"letters before the bytes between Z and a", {"AAB", "A_B"}},
        {"the same in lower case", {"aab", "a_b"}},
        {"mixed case", {"aAb", "A_b"}},
        {"brackets", {"ax", "[x"}},
        {"case ignored first", {"alpha", "Beta", "gamma", "ZETA"}},
        {"equal but for case: byte order", {"README", "ReadMe", "readme"}},
        {"a prefix first", {"A", "a1", "A2"}},
        {"bytes above 127 last", {"z", "\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        for (auto stem = c.stems.rbegin(); stem != c.stems.rend(); ++stem) {
            TempDirectory::write(*stem + ".NFO", "text");
            TempDirectory::write(*stem + ".MOD", "module");
        }
        EXPECT_EQ(catalogue_order(), c.stems);
        EXPECT_EQ(module_order(), c.stems);
        for (std::size_t i = 1; i < c.stems.size(); ++i) EXPECT_TRUE(listed_before(c.stems[i - 1], c.stems[i]));
    }
}

} // namespace
