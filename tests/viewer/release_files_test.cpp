// Release files of our own rendered through the viewer and compared cell by cell with
// golden screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "golden_screen.h"
#include "key_strings.h"
#include "viewer_test.h"

namespace {

using ReleaseFilesTest = ViewerTest;

// The keys are queued before view_file() is called, and each list ends with Escape so that the
// viewer returns; the page it leaves behind is what gets compared.
TEST_F(ReleaseFilesTest, MatchGoldenScreens)
{
    const std::string& PageUp = Keys::PageUp;
    struct Case {
        std::string golden;
        std::string file;
        std::string keys;
        int next_row;
    };
    // The expected NextRow is the same for every case of one file: moving up changes the page
    // shown but not this value.
    const std::vector<Case> cases = {
        {"zolart_rendered", "ZOLART.ANS", "\x1b", 1},
        {"release_nfo_end", "RELEASE.NFO", "\x1b", 25},
        {"release_nfo_top", "RELEASE.NFO", Keys::Up + "\x1b", 25},
        {"greets_lit_end", "GREETS.LIT", "\x1b", 400},
        {"greets_lit_paged_up", "GREETS.LIT", PageUp + PageUp + "\x1b", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        start_text_screen(console);
        // Overwriting is needed because two of the files serve more than one case.
        std::filesystem::copy_file(std::string(ZOL_SOURCE_DIR) + "/tests/data/" + c.file, c.file,
                                   std::filesystem::copy_options::overwrite_existing);
        type_keys(c.keys);
        view_file(c.file);
        EXPECT_EQ(FileView.NextRow, c.next_row);
        expect_golden_screen(c.golden, Screen.Page);
    }
}

} // namespace
