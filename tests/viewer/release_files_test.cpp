// Release files of our own rendered through the viewer and compared cell by cell with
// golden screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "golden_screen.h"
#include "file_viewer.h"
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

// Every file of the bundled sample release fits the viewer: the rows it holds never
// fill up, so no file is cut short at its end.
TEST_F(ReleaseFilesTest, SampleReleaseFilesFitTheViewer)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZOL_SOURCE_DIR) + "/sample-release")) {
        const std::string name = entry.path().filename().string();
        const std::string kind = entry.path().extension().string();
        if (kind != ".NFO" && kind != ".ANS" && kind != ".LIT") continue;
        SCOPED_TRACE(name);
        ++files;
        start_text_screen(console);
        std::filesystem::copy_file(entry.path(), name, std::filesystem::copy_options::overwrite_existing);
        type_keys("\x1b");
        view_file(name);
        EXPECT_LT(FileView.NextRow, BackBufferRows) << "rows held: " << FileView.NextRow - 1;
    }
    EXPECT_GT(files, 0);
}

} // namespace
