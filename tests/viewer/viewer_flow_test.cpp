// The release viewer's whole run: the sound questions and their echo, the key loop's
// moves, the ticker between keys, showing a file and coming back to its entry, and the
// end screen.
#include <gtest/gtest.h>

#include "images.h"
#include "key_strings.h"
#include "palette_fade.h"
#include "release_test.h"
#include "uncrunch.h"

namespace {

using Keys::Down;
using Keys::Up;

using QuestionsTest = ReleaseTest;

TEST_F(QuestionsTest, AnswersAndTheirEcho)
{
    const std::string first = "Would you like to use sound? Y/N: ";
    const std::string second = "Do you have a Sound Blaster comapdible card? Y/N: ";
    struct Case {
        const char* name;
        std::string keys;
        bool sound, blaster;
        std::string row1, row2;
    };
    // An empty row2 means that the second question must not appear at all.
    const std::vector<Case> cases = {
        {"y and y", "yy", true, true, first + "Y", second + "Y"},
        {"Y and n: the speaker", "Yn", true, false, first + "Y", second + "N"},
        {"n skips the second question", "n", false, false, first + "N", ""},
        {"other keys are ignored and not echoed", "x1 \r\x1b" + Up + "N", false, false, first + "N", ""},
        {"the same for the second question", "y" + Down + "q\rY", true, true, first + "Y", second + "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        type_keys(c.keys);
        ask_sound_questions();
        // No key may be left over: ignored keys are read and dropped, and a no to the first
        // question needs no second answer.
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_EQ(Viewer.SoundWanted, c.sound);
        EXPECT_EQ(Viewer.SoundBlaster, c.blaster);
        // Padding to 80 columns checks the whole row, so a stray echo of an ignored key would show
        // up here.
        EXPECT_EQ(row_text(1), c.row1 + std::string(80 - c.row1.size(), ' '));
        EXPECT_EQ(row_text(2), c.row2 + std::string(80 - c.row2.size(), ' '));
        // The cursor ends at the start of the row below the last question asked: row 2 after one,
        // row 3 after two.
        EXPECT_EQ(cursor(), std::make_pair(1, c.row2.empty() ? 2 : 3));
    }
}

TEST_F(QuestionsTest, ThreeColouredPiecesWhereTheCursorStands)
{
    set_text_background(1); // the shell left a blue background
    // Starting on row 4 shows that the questions follow the cursor and do not go to a fixed row.
    goto_cell(1, 4);
    type_keys("yn");
    ask_sound_questions();
    const int row = 4;
    // The high digit 1 is the blue background, which must survive; only the text colour changes:
    // 15 for the first character, 7 for the second, 8 from the third on. The question is 34
    // characters long, so the answer falls on column 35.
    EXPECT_EQ(attr_at(1, row), 0x1F);
    EXPECT_EQ(attr_at(2, row), 0x17);
    EXPECT_EQ(attr_at(3, row), 0x18);
    EXPECT_EQ(attr_at(34, row), 0x18);
    EXPECT_EQ(attr_at(35, row), 0x1F); // the answer in white
    EXPECT_EQ(text_at(1, row + 1, 2), "Do");
    EXPECT_EQ(attr_at(1, row + 1), 0x1F);
}

class KeyLoopTest : public ReleaseTest {
protected:
    // The list screen as start-up leaves it, over the files given.
    void show_list(const std::vector<std::string>& files)
    {
        // The title is what the list shows, while the body text is seen only when the file itself
        // is shown, so a search for "Text of" tells the two apart. The files must exist before the
        // catalogue is built from them.
        for (const std::string& file : files) write_release(file, "Title of " + file, "Someone", "Text of " + file);
        build_catalogue();
        show_image(ListScreen);
        show_list_window();
        Viewer.Ticker = TickerState{};
    }
    // Key presses, one every 200 ms from 100 ms on.
    void press(const std::vector<std::string>& keys)
    {
        // Times count from the present clock. The 200 ms between keys is more than two ticker
        // steps, so each press is acted on before the next arrives, while several keys in one
        // string arrive together.
        std::uint32_t at = console.now_ms() + 100;
        for (const std::string& key : keys) {
            type_keys(key, at);
            at += 200;
        }
    }
    // Searches each frame presented so far, not just the present screen, so a text that has since
    // been drawn over is still found. Rows are joined without a break.
    bool some_frame_shows(const std::string& text) const
    {
        for (const PresentedFrame& frame : console.frames()) {
            std::string page;
            for (const TextCell& cell : frame.page) page += static_cast<char>(cell.character);
            if (page.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(KeyLoopTest, KeysMoveTheHighlightAndEscapeEnds)
{
    const std::vector<std::string> files = {"A.NFO", "B.NFO", "C.NFO", "D.NFO", "E.NFO", "F.NFO", "G.NFO"};
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int entry, row;
    };
    // The window has five rows: six moves down reach entry 7, but the row stops at 5 after the
    // fourth and the last two moves scroll.
    const std::vector<Case> cases = {
        {"Escape alone", {"\x1b"}, 1, 1},
        {"down twice", {Down, Down, "\x1b"}, 3, 3},
        {"down past the window scrolls it", {Down, Down, Down, Down, Down, Down, "\x1b"}, 7, 5},
        {"up on the first entry stays", {Up, "\x1b"}, 1, 1},
        {"typed P and H are not arrows", {"P", "H", "\x1b"}, 1, 1},
        {"an extended key with a second code of 27 ends like Escape", {Down, Keys::extended(KeyEscape)}, 2, 2},
        {"keys that come together: the first acts, the rest is thrown away", {Down + Down + Down, "\x1b"}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        show_list(files);
        press(c.keys);
        run_key_loop();
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_EQ(Viewer.LoopKey, 27);
        EXPECT_EQ(CurrentEntry(), c.entry);
        EXPECT_EQ(Window.CurrentRow, c.row);
        // The window's rows are screen rows 17 to 21, so window row 1 is 16 + 1; 0x4C is the
        // highlight's attribute.
        EXPECT_EQ(attr_at(6, 16 + c.row), 0x4C);
    }
}

TEST_F(KeyLoopTest, TheTickerRunsBetweenKeysAndGoesOnWhereItStopped)
{
    show_list({"A.NFO"});
    press({Down, "\x1b"});
    run_key_loop();
    // Down at 100 ms ends the first pass after step 2 (150 ms); the second pass goes on
    // with step 3 and sees Escape (300 ms) as step 4 ends
    EXPECT_EQ(console.now_ms(), 300u);
    EXPECT_EQ(Viewer.Ticker.TickerSweep, 1);
    // Two steps in each pass move the column from 1 to 5; a second pass that began afresh would
    // leave it at 3.
    EXPECT_EQ(Viewer.Ticker.TickerColumn, 5);
}

TEST_F(KeyLoopTest, EnterShowsTheFileAndComesBackToTheSameEntry)
{
    show_list({"A.NFO", "LONG FILE NAME.NFO"});
    // The first Escape leaves the file and the second, after Up, ends the key loop.
    press({Down, "\r", "\x1b", Up, "\x1b"});
    run_key_loop();
    EXPECT_TRUE(some_frame_shows("Text of LONG FILE NAME.NFO"));
    EXPECT_EQ(CurrentEntry(), 1);
    // The list shows the short 8.3 form of the name, yet Enter has shown the file stored under the
    // long one.
    EXPECT_EQ(text_at(6, 18, 12), "LONG F~1.NFO");
    // Up has taken the highlight off entry 2, so its row is back in the plain attribute.
    EXPECT_EQ(attr_at(6, 18), 0x0F);
    EXPECT_EQ(cell_at(1, 17).character, '['); // the list screen is back
}

TEST_F(KeyLoopTest, EnterOnABlankEntryOnlyRedrawsTheList)
{
    show_list({"A.NFO"});
    // The watch starts after the list is first drawn, so the opens made by writing the files,
    // building the catalogue and that drawing are not counted.
    OpenWatch watch;
    // One Escape is enough here: with no file shown, it goes straight to the key loop.
    press({Down, "\r", "\x1b"});
    run_key_loop();
    EXPECT_FALSE(some_frame_shows("Text of A.NFO"));
    EXPECT_EQ(CurrentEntry(), 2);
    // the move draws two rows and the redraw six: A.NFO is on one of each
    EXPECT_EQ(watch.opened(), (std::vector<std::string>{"A.NFO", "A.NFO"}));
    EXPECT_EQ(cell_at(80, 21).character, ']');
}

TEST_F(KeyLoopTest, WholeRunEndsOnTheEndScreen)
{
    write_release("A.NFO", "Title", "Author");
    // The colours are noted before the run so that the end can be checked against them once the
    // fades are over.
    Palette saved{};
    read_palette(saved);
    // No to the first question skips the second, so the next key is the intro's and the run goes
    // on without sound.
    type_keys("n");
    type_keys("k", 3000);      // the intro's key
    type_keys("\x1b", 10000); // on the list
    run_viewer();
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_TRUE(some_frame_shows("Title"));
    // the list screen was drawn while every colour was black
    const auto& frames = console.frames();
    // Index 16 x 80 is column 1 of row 17, where the list frame's first bracket stands; the first
    // frame with it is the moment the list appears.
    const auto first_list = std::find_if(frames.begin(), frames.end(), [](const PresentedFrame& frame) {
        return frame.page[16 * 80].character == '[';
    });
    // Without a match there is no frame to look into, so the test has to stop here.
    ASSERT_NE(first_list, frames.end());
    EXPECT_EQ(first_list->registers, Palette{});

    TextPage end_screen{};
    // The image is unpacked over white blanks on black, since cells it does not write keep what
    // the page held before.
    end_screen.fill(TextCell{32, 0x0F});
    uncrunch(EndScreen.bytes, end_screen);
    EXPECT_TRUE(Screen.Page == end_screen);
    EXPECT_EQ(Screen.Registers, saved);
    EXPECT_TRUE(Screen.CursorVisible);
    // The prompt's row lies below the end image, whose visible cells stop at row 9.
    EXPECT_EQ(cursor(), std::make_pair(1, 15));
}

} // namespace
