// The file viewer: files rendered and captured row by row, the scroll keys, q and
// Escape, the device state carried from file to file, long lines, the 399-row cap, and
// files that cannot be opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "viewer_test.h"
#include "key_strings.h"

namespace {

using FileViewerTest = ViewerTest;

// The same byte serves twice in these tests: typed as a key it ends the view, and written into a
// file's text it opens a cursor or colour sequence.
const std::string Esc = "\x1b";
using Keys::Down;
using Keys::End;
using Keys::Home;
using Keys::PageDown;
using Keys::PageUp;
using Keys::Up;

// Lines "line 1" to "line n", each ended with carriage return and line feed.
std::string numbered_lines(int count)
{
    // Since each line is complete, n short lines take rows 1 to n and leave NextRow at n + 1; a
    // count of 0 gives an empty text.
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Trailing blanks and NULs are both cut, so an empty row compares equal to "" whichever of the two
// its cells hold. Leading blanks stay, because several tests check the column in which a text
// starts.
std::string trimmed_row(int row)
{
    std::string text;
    for (int column = 1; column <= ScreenColumns; ++column) text += static_cast<char>(cell_at(column, row).character);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

// NextRow is one past the last captured row, so 23 lines give 24. None of the keys before Escape
// may change the picture, yet each must be consumed, which keys_left shows. Rows is null again
// once the view has ended.
TEST_F(FileViewerTest, ShortFilesStayAsRendered)
{
    write_file("SHORT.NFO", numbered_lines(23));
    type_keys(Down + Up + PageUp + PageDown + "x" + Esc);
    view_file("SHORT.NFO   ");
    EXPECT_EQ(FileView.NextRow, 24);
    EXPECT_EQ(trimmed_row(1), "line 1");
    EXPECT_EQ(trimmed_row(23), "line 23");
    EXPECT_EQ(trimmed_row(24), "");
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_EQ(FileView.Rows, nullptr);
}

// The view is 24 rows high and its lowest position is NextRow - 24: 100 lines give 101 - 24 = 77,
// and 24 lines give 25 - 24 = 1. Row 0 is a blank row above the first line.
TEST_F(FileViewerTest, ScrollKeysMoveTheView)
{
    struct Case {
        std::string_view name;
        int lines;
        std::string keys;
        int top_row;
        std::string first_row; // screen row 1 after the keys
    };
    // From 77 the Page Ups step through 53, 29 and 5, and the next one is cut off at 0. With 26
    // lines the view opens at 3, so Up then Page Up goes 3, 2, 0. Position 1 is the exception:
    // Page Up stays there, and only Up or Home reaches row 0.
    const std::vector<Case> cases = {
        {"24 lines open at row 1", 24, "", 1, "line 1"},
        {"24 lines: Up shows the blank row 0", 24, Up, 0, ""},
        {"24 lines: Page Up does nothing from 1", 24, PageUp, 1, "line 1"},
        {"24 lines: Down stays at 1", 24, Down, 1, "line 1"},
        {"long file opens at its end", 100, "x", 77, "line 77"},
        {"Page Up moves 24 rows", 100, PageUp, 53, "line 53"},
        {"three Page Ups reach 5", 100, PageUp + PageUp + PageUp, 5, "line 5"},
        {"Page Up from 5 goes to 0", 100, PageUp + PageUp + PageUp + PageUp, 0, ""},
        {"Page Up from 2 goes to 0", 26, Up + PageUp, 0, ""},
        {"Up stops at 0", 26, Up + Up + Up + Up, 0, ""},
        {"Down stops at the end", 100, Up + Down + Down, 77, "line 77"},
        {"Page Down moves 24 rows", 100, PageUp + PageUp + PageUp + PageDown, 29, "line 29"},
        {"Page Down stops at the end", 100, PageUp + PageDown + PageDown, 77, "line 77"},
        {"Home goes to the blank row 0", 100, Home, 0, ""},
        {"End goes back to the end", 100, Home + Down + End, 77, "line 77"},
        {"24 lines: Home shows row 0, End row 1", 24, Home + End, 1, "line 1"},
        {"other extended keys only redraw", 100, Keys::extended(ScanInsert), 77, "line 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one console, so each begins on a screen of its own; otherwise text drawn
        // by the case before could satisfy or spoil the checks.
        start_text_screen(console);
        write_file("LONG.NFO", numbered_lines(c.lines));
        type_keys(c.keys + Esc);
        view_file("LONG.NFO");
        EXPECT_EQ(FileView.NextRow, c.lines + 1);
        EXPECT_EQ(FileView.TopRow, c.top_row);
        EXPECT_EQ(trimmed_row(1), c.first_row);
        EXPECT_EQ(trimmed_row(24), "line " + std::to_string(c.top_row + 23));
        EXPECT_EQ(row_text(25), std::string(80, ' ')) << "row 25 is never redrawn";
    }
}

TEST_F(FileViewerTest, QLeavesAsEscapeDoes)
{
    // Were the extended key taken for q, the view would end there and "Q" would be left in the
    // queue, so keys_left would not be 0. TopRow 53 shows that Page Up was obeyed first and that
    // Alt-F10 moved nothing.
    write_file("LONG.NFO", numbered_lines(100));
    // An extended key whose scan code is the byte of q (Alt-F10) is no q.
    type_keys(PageUp + Keys::extended('q') + "Q");
    view_file("LONG.NFO");
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_EQ(FileView.TopRow, 53);
    EXPECT_EQ(trimmed_row(1), "line 53");
    type_keys("q");
    view_file("LONG.NFO");
    EXPECT_EQ(trimmed_row(1), "line 77") << "the view is drawn as Escape draws it";
}

// Capturing works on whole lines: a line end, or the end of the file, decides which rows are kept.
// Thirty filler lines make a file long enough to scroll, so that the kept rows can be read back
// from the screen.
TEST_F(FileViewerTest, CapturesRowsThatLineEndsComplete)
{
    struct Case {
        std::string_view name;
        std::string content;
        int next_row;
        std::vector<std::string> rows; // screen rows 1... after Up, when NextRow is above 24
    };
    const std::string filler = numbered_lines(30);
    // With filler, NextRow is 1 + 30 + the rows kept from the first lines: the line of 100 keeps
    // two, giving 33, and "ab" left by a cursor move is lost, giving 32. The Ctrl-Z literal is
    // split because c is a hex digit and would otherwise join the escape before it.
    const std::vector<Case> cases = {
        {"an empty file captures one blank line", "", 2, {}},
        {"last line without a line end", "a\r\nb", 3, {}},
        {"line feed after the carriage return is part of it", "a\r\n\r\nb\r\n", 4, {}},
        {"carriage return alone ends a line", "a\rb\r", 3, {}},
        {"text after Ctrl-Z is neither shown nor captured", "a\r\nb\x1a" "c\r\nd\r\n", 3, {}},
        {"cursor positioning captures nothing", Esc + "[5;1Hx\r\ny\r\nz\r\n", 1, {}},
        {"line feeds alone make one long line", "a\nb\nc\n", 1, {}},
        {"a line of 100 keeps both rows", std::string(100, 'w') + "\r\n" + filler, 33,
         {"", std::string(80, 'w'), std::string(20, 'w'), "line 1"}},
        {"a line of 80 keeps its row and the blank below", std::string(80, 'e') + "\r\n" + filler, 33,
         {"", std::string(80, 'e'), "", "line 1"}},
        {"a line wrapping twice leaves the tracked row behind", std::string(170, 'q') + "\r\n" + filler, 1, {}},
        {"a row left by a cursor move down is not kept", "ab" + Esc + "[Bcd\r\n" + filler, 32,
         {"", "  cd", "line 1"}},
        {"a row left by a line feed in the line is not kept", "ab\ncd\r\n" + filler, 32, {"", "  cd", "line 1"}},
        {"a row left by a wrap after cursor moves is kept",
         "first\r\n" + Esc + "[A" + Esc + "[B" + std::string(100, 'w') + "\r\n" + filler, 34,
         {"", "first", std::string(80, 'w'), std::string(20, 'w'), "line 1"}},
        {"a row left again by a move down after a wrap is not kept",
         std::string(80, 'w') + Esc + "[A" + Esc + "[Bcd\r\n" + filler, 32, {"", "cd", "line 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_text_screen(console);
        write_file("CAPTURE.ANS", c.content);
        // These keys bring every scrolling case to row 0: from NextRow 33 the view opens at 9, and
        // the first Page Up already stops at 0. Screen row 1 is then the blank row, which is why
        // each list of rows begins with "".
        type_keys(PageUp + PageUp + Up + Up + Esc);
        view_file("CAPTURE.ANS");
        EXPECT_EQ(FileView.NextRow, c.next_row);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(trimmed_row(static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
    }
}

TEST_F(FileViewerTest, RendersWhatItReads)
{
    write_file("A.NFO", "ab" + Esc + "[12\r\ncd\r\n\x1a" "hidden");
    type_keys(Esc);
    view_file("A.NFO");
    // The carriage return ends the open sequence and is dropped: the next line starts
    // one row down where the cursor stood.
    EXPECT_EQ(trimmed_row(1), "ab");
    EXPECT_EQ(trimmed_row(2), "  cd");
    // Nothing after the Ctrl-Z byte is drawn.
    EXPECT_EQ(trimmed_row(3), "");

    // A line feed alone moves down without returning to column 1, so each letter stands one column
    // further right than the one above.
    start_text_screen(console);
    write_file("B.NFO", "a\nb\nc\n");
    type_keys(Esc);
    view_file("B.NFO");
    EXPECT_EQ(trimmed_row(2), " b");
    EXPECT_EQ(trimmed_row(3), "  c");
}

TEST_F(FileViewerTest, DeviceStateCarriesFromFileToFile)
{
    // After x is written at column 5 the cursor stands at column 6 of row 5, and that position is
    // saved. The second file restores it before writing y, so y lands there only if the saved
    // position outlives the first view. The blue background set last must not outlive it.
    write_file("SAVE.ANS", Esc + "[5;5Hx" + Esc + "[s" + Esc + "[44m");
    write_file("LOAD.ANS", Esc + "[uy");
    type_keys(Esc + Esc);
    view_file("SAVE.ANS");
    view_file("LOAD.ANS");
    EXPECT_EQ(text_at(6, 5, 1), "y");
    EXPECT_EQ(attr_at(6, 5), 0x07) << "each file starts in light grey on black";
}

TEST_F(FileViewerTest, StartsOnABlankLightGreyPage)
{
    // The page and the colour are spoiled beforehand, so the blank cells below can only come from
    // the view clearing them. The assertion stops at the first wrong cell instead of reporting
    // each one.
    Screen.CurrentAttribute = 0x1E;
    Screen.Page.fill(TextCell{'#', 0x4F});
    write_file("E.NFO", "");
    type_keys(Esc);
    view_file("E.NFO");
    for (int i = 0; i < PageCells; ++i) ASSERT_EQ(Screen.Page[i], (TextCell{32, 0x07})) << "cell " << i;
}

TEST_F(FileViewerTest, LongLinesRenderPieceAfterPiece)
{
    // 300 characters wrap more than once: rendered whole, not captured.
    write_file("W.NFO", std::string(300, 'a') + "\r\n");
    type_keys(Esc);
    view_file("W.NFO");
    // 300 characters fill three rows of 80 and leave 60 for the fourth.
    EXPECT_EQ(trimmed_row(4), std::string(60, 'a'));
    EXPECT_EQ(FileView.NextRow, 1);
}

// On the bottom row a wrap scrolls the page: the row it leaves behind is kept, one a
// line feed scrolls up inside the line is not.
TEST_F(FileViewerTest, CapturesTheRowAWrapScrollsUp)
{
    struct Case {
        std::string_view name;
        std::string last_line;
        int next_row;
        std::vector<std::string> rows; // screen rows 22 to 24 at the end of the view
    };
    // Thirty lines have already scrolled the page, so the last line starts at its bottom. The
    // wrapped line adds two rows, 30 + 2 + 1 = 33, and the view opens at 9 with rows 30 to 32 on
    // screen rows 22 to 24. The line feed case keeps one row, so everything shown is one line
    // earlier.
    const std::vector<Case> cases = {
        {"wrap", std::string(100, 'w'), 33, {"line 30", std::string(80, 'w'), std::string(20, 'w')}},
        {"line feed", "ab\ncd", 32, {"line 29", "line 30", "  cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_text_screen(console);
        write_file("BOTTOM.NFO", numbered_lines(30) + c.last_line + "\r\n");
        type_keys(Esc);
        view_file("BOTTOM.NFO");
        EXPECT_EQ(FileView.NextRow, c.next_row);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(trimmed_row(22 + static_cast<int>(i)), c.rows[i]) << "row " << 22 + i;
    }
}

TEST_F(FileViewerTest, KeepsTheFirst399RowsOfALongerFile)
{
    write_file("HUGE.NFO", numbered_lines(500));
    type_keys("x" + Esc);
    view_file("HUGE.NFO");
    // Rows 1 to 399 are taken, so NextRow stops at 400 and the view opens at 400 - 24 = 376. The x
    // key moves nothing.
    EXPECT_EQ(FileView.NextRow, 400);
    EXPECT_EQ(FileView.TopRow, 376);
    EXPECT_EQ(trimmed_row(24), "line 399");

    // Reading stops once every row is taken: the rendered screen already shows the
    // rows the view opens on.
    start_text_screen(console);
    // load_file is called directly here to see the screen before any view is drawn over it, so the
    // test has to provide the row buffer itself.
    FileView.Rows = std::make_unique<BackBuffer>();
    const std::string text = numbered_lines(500);
    ByteSource source = memory_source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    load_file(source);
    EXPECT_EQ(trimmed_row(1), "line 376");
    EXPECT_EQ(trimmed_row(24), "line 399");
    EXPECT_EQ(trimmed_row(25), "");
}

TEST_F(FileViewerTest, StopsRenderingAtTheLimit)
{
    // One endless line captures nothing; rendering stops after RenderLimitBytes.
    std::string content(RenderLimitBytes + 100, 'z');
    // The marker replaces the first four bytes past the limit, so rendering even one byte too many
    // would put an S on the screen.
    content.replace(static_cast<std::size_t>(RenderLimitBytes), 4, "STOP");
    write_file("BIN.ANS", content);
    type_keys(Esc);
    view_file("BIN.ANS");
    for (int row = 1; row <= ScreenRows; ++row) EXPECT_EQ(row_text(row).find('S'), std::string::npos);
}

TEST_F(FileViewerTest, FindsPaddedNames)
{
    // The file on disk has no blanks in its name; the view is asked for the same name padded to 12
    // characters and has to drop them to find it.
    write_file("PAD.NFO", "here\r\n");
    type_keys(Esc);
    view_file("PAD.NFO     ");
    EXPECT_EQ(trimmed_row(1), "here");
}

TEST_F(FileViewerTest, UnopenableFilesEndTheProgram)
{
    std::filesystem::create_directory("DIR.NFO");
    // Nothing ever writes to this FIFO, so a plain open for reading would block and the test would
    // hang instead of failing.
    ASSERT_EQ(::mkfifo("PIPE.NFO", 0600), 0);
    // This regular file exists so that "OK.NFO/X" uses a file where a directory is needed, which
    // gives error 3 and not the 2 of a missing name.
    write_file("OK.NFO", "x");
    struct Case {
        std::string_view name;
        std::string file;
        int error_number;
    };
    const std::vector<Case> cases = {
        {"missing", "GONE.NFO", 2},
        {"blank name", "            ", 2},
        {"a directory", "DIR.NFO", 5},
        {"a FIFO is never opened", "PIPE.NFO", 5},
        {"below a file", "OK.NFO/X", 3},
        {"a read that fails", "/proc/self/mem", 100}, // a regular file whose first page is unmapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The halt arrives as an exception carrying the exit code and message, so one run can go
        // through all the cases. A view that returns normally is reported as a failure.
        try {
            view_file(c.file);
            ADD_FAILURE() << "view_file returned";
        } catch (const ProgramHalted& halted) {
            EXPECT_EQ(halted.exit_code, c.error_number);
            EXPECT_EQ(halted.message, "Runtime error " + std::to_string(c.error_number));
        }
    }
}

} // namespace
