// The art view's keys as less has them: moves with and without counts, the search
// prompt and its matches (highlighted, wrapping round, letter case), the Escape
// prefix, the help page made from the key table, the file's facts, going between
// files, the start commands (+N), and the command lines of the text and web outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_input.h"
#include "art_key_table.h"
#include "art_keys_pressed.h"
#include "art_view.h"
#include "key_strings.h"
#include "regular_file.h"
#include "viewer_test.h"
#include "vistrel_command.h"

namespace {

using ArtKeysTest = ViewerTest;

// "line 1" to "line 100"; every tenth row also holds a word: Needle on row 10, needle
// on the others, NEEDLE on row 50, and the code page 437 capitals "ÉTÉ" on row 70.
std::string needles()
{
    std::string text;
    for (int i = 1; i <= 100; ++i) {
        text += "line " + std::to_string(i);
        if (i % 10 == 0) text += i == 10 ? " Needle" : i == 50 ? " NEEDLE" : i == 70 ? " \x90T\x90" : " needle";
        text += "\r\n";
    }
    return text;
}

// 132 columns wide (its SAUCE record says so): a word at column 120 of row 3.
std::string wide_needle()
{
    // The cursor sequence puts "far" on columns 120 to 122 counted from 1, which are 119 to 121 as
    // LeftColumn counts them.
    std::string text = "first\r\nsecond\r\n\x1b[3;120Hfar\r\n";
    // The fields of the record have fixed lengths, so the title, author and group must fill their
    // places with blanks even though they say nothing.
    std::string record = "\x1aSAUCE00" + std::string(35 + 20 + 20, ' ') + "19950814";
    // Built from a list of characters, because a plain literal would end at its first zero. It
    // holds the length of the text (28, which fits the low byte), the two type bytes, and the
    // width 132 with its low byte first.
    record += std::string{static_cast<char>(text.size()), 0, 0, 0, 1, 1, static_cast<char>(132), 0};
    // These 30 zeros bring the record to its 128 bytes: 90 up to the date, 8 from the line above,
    // 30 here.
    record += std::string(6, '\0') + std::string(1, '\0') + std::string(1, '\0') + std::string(22, '\0');
    return text + record;
}

void show(const std::string& bytes, std::vector<std::string> names = {"FIXTURE.ANS"})
{
    // A new state drops the row, count, prompt and search of the case before. It has to come
    // before the reading, since it replaces the piece as well. No file is opened here: the names
    // are only labels for the bytes given.
    ArtView = ArtViewState();
    ArtView.Files = std::move(names);
    read_art_bytes(bytes, ArtView.Piece);
}

// False tells that the keys left the view, as q does; an Escape that only cancels a prompt, or a q
// that closes the help page, gives true.
bool press(const std::string& keys) { return press_art_keys(keys); }

// Takes a capital letter: 'N' is 78 and '@' is 64, so ctrl('N') is character 14.
std::string ctrl(char letter) { return std::string(1, static_cast<char>(letter - '@')); }

std::string status_row()
{
    std::string text;
    // Screen columns and rows count from 1; row 25 is the status line below the 24 rows of art.
    for (int column = 1; column <= ScreenColumns; ++column) text += static_cast<char>(cell_at(column, 25).character);
    return text;
}

} // namespace

TEST_F(ArtKeysTest, MovesAsLessDoes)
{
    struct Case {
        std::string_view name;
        std::string keys;
        int top_row;
    };
    const std::string G = "G";
    // The rows are sums of the moves: 3 + 10 - 2 + 1 - 1 = 11 for the counts, 3 x 12 - 12 = 24 for
    // half windows, 76 - 24 = 52 back from the end, 3 x 24 - 24 = 48 for windows. After 5d a plain
    // d and u also move 5 rows, so 5 + 5 - 5 = 5. A literal is wrapped in std::string where two
    // literals would otherwise be added.
    const std::vector<Case> cases = {
        {"counts", "3j" + std::string("10j") + "2k" + "e" + "y", 11},
        {"Enter and the control keys", Keys::Enter + ctrl('N') + ctrl('E') + ctrl('P'), 2},
        {"half a window down and up", "dd" + ctrl('D') + "u", 24},
        {"half a window back from the end", G + "u" + ctrl('U'), 52},
        {"a count sets half a window", "5d" + std::string("d") + "u", 5},
        {"windows", ctrl('F') + ctrl('V') + "f" + ctrl('B'), 48},
        {"a count of rows for a window", "10f" + std::string("3b"), 7},
        {"row N", "50g", 49},
        {"row N with G", "50G", 49},
        {"row N past the end stops at the last window", "1000g", 76},
        {"per cent", "50p" + std::string("g") + "25%", 25},
        {"the Escape prefix", Keys::Escape + ">" + Keys::Escape + "v", 52},
        {"Escape < goes to the top", G + Keys::Escape + "<", 0},
        {"a key that means nothing drops the count", "5x" + std::string("j"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(needles());
        // None of these keys may leave the view, not even the Escapes: each is followed by a key
        // that it leads.
        EXPECT_TRUE(press(c.keys));
        EXPECT_EQ(ArtView.TopRow, c.top_row);
    }

    struct Sideways {
        std::string_view name;
        std::string keys;
        int left_column;
    };
    // Half the width is 40 columns, and the last left column is 132 - 80 = 52. Two moves right
    // therefore stop at 52, not 80, and one move left from there gives 12. With counts the move is
    // in single columns: 10 - 3 = 7.
    const std::vector<Sideways> sideways = {
        {"Right goes half the width", Keys::Right, 40},
        {"and stops at the canvas's edge", Keys::Right + Keys::Right, 52},
        {"Escape ) and ( as Right and Left", Keys::Escape + ")" + Keys::Escape + ")" + Keys::Escape + "(", 12},
        {"a count of columns", "10" + Keys::Right + "3" + Keys::Left, 7},
    };
    for (const Sideways& c : sideways) {
        SCOPED_TRACE(c.name);
        // The 80-column piece would leave no room to move sideways, so these cases need the wide
        // one.
        show(wide_needle());
        press(c.keys);
        EXPECT_EQ(ArtView.LeftColumn, c.left_column);
    }
}

TEST_F(ArtKeysTest, EscapeAloneLeavesAndCancelsAPrompt)
{
    show(needles());
    // With no key after it, Escape is a key of its own and leaves; the same Escape in front of a
    // key it knows is a prefix.
    EXPECT_FALSE(press(Keys::Escape));
    show(needles());
    EXPECT_FALSE(press("q"));
    show(needles());
    EXPECT_FALSE(press(Keys::Escape + "z")) << "an Escape with a key it does not lead leaves";
    show(needles());
    EXPECT_TRUE(press(":z")) << "an unknown key after ':' does nothing";
    // With a prompt open, Escape closes the prompt and the view goes on, where with none open it
    // would leave.
    EXPECT_TRUE(press("/nee" + Keys::Escape));
    EXPECT_EQ(ArtView.Prompt, ArtPrompt::none);
    EXPECT_EQ(ArtView.Search.Pattern, "") << "a search given up looks for nothing";
    // The first Backspace takes the n away; the second finds the pattern empty and closes the
    // prompt.
    EXPECT_TRUE(press("/n" + Keys::Backspace + Keys::Backspace));
    EXPECT_EQ(ArtView.Prompt, ArtPrompt::none) << "Backspace past the start gives the prompt up";
}

TEST_F(ArtKeysTest, SearchesFindHighlightAndGoRound)
{
    struct Case {
        std::string_view name;
        std::string keys;
        int top_row;
        // Left empty where the case says nothing about the status line.
        std::string_view message; // on the status line
    };
    const std::string Enter = Keys::Enter;
    const std::vector<Case> cases = {
        {"a small pattern ignores case", "/needle" + Enter, 9, ""},
        {"n goes on to the next", "/needle" + Enter + "n", 19, ""},
        {"a count takes the N-th", "/needle" + Enter + "3n", 39, ""},
        {"a capital makes case count", "/NEEDLE" + Enter + "n", 49, "search went on from the top"},
        {"N goes back", "/needle" + Enter + "nnN", 19, ""},
        {"back from the end", "G?needle" + Enter, 76, ""},
        {"a match below the last window shows there", "G?needle" + Enter + "nn", 76, ""},
        {"? then n goes on back", "G?needle" + Enter + "nnn", 59, ""},
        {"a count before /", "2/needle" + Enter, 19, ""},
        {"going round the end", "/needle" + Enter + "9n", 9, "search went on from the top"},
        {"going round the top", "?NEEDLE" + Enter, 49, "search went on from the end"},
        {"on from the last row goes round", "G?needle" + Enter + "N", 9, "search went on from the top"},
        {"Enter alone repeats the last", "/needle" + Enter + "/" + Enter, 9, ""},
        {"code page 437 letters ignore case", "/\x82t\x82" + Enter, 69, ""},
        {"and count as capitals", "/\x90t\x90" + Enter, 0, "Pattern not found"},
        {"not found", "j/haystack" + Enter, 1, "Pattern not found"},
        {"no search yet", "n", 0, "No previous search"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(needles());
        press(c.keys);
        // A search that finds nothing leaves the top row alone: after j and a failed search it is
        // still 1.
        EXPECT_EQ(ArtView.TopRow, c.top_row);
        if (!c.message.empty()) {
            EXPECT_NE(status_row().find(c.message), std::string::npos) << status_row();
        }
    }

    // The matches in view are highlighted, and stay so until ESC u.
    show(needles());
    press("/needle" + Enter);
    const int row = 11; // "line 20 needle"
    EXPECT_EQ(text_at(9, row, 6), "needle");
    // 0x70 is the usual 0x07 with its halves swapped: black on light grey.
    EXPECT_EQ(attr_at(9, row), 0x70);
    EXPECT_EQ(attr_at(14, row), 0x70);
    EXPECT_NE(attr_at(15, row), 0x70);
    EXPECT_NE(attr_at(1, row), 0x70);
    press(Keys::Escape + "u");
    EXPECT_NE(attr_at(9, row), 0x70);

    // A match right of the window brings its column into view.
    show(wide_needle());
    press("/far" + Enter);
    // The first letter is at column 119 and the last at 121, both counted from 0. The two checks
    // together ask for the whole word in the 80 columns shown, and leave open where in them it
    // stands.
    EXPECT_LE(ArtView.LeftColumn, 119);
    EXPECT_GT(ArtView.LeftColumn + 80, 121);
}

TEST_F(ArtKeysTest, ThePromptShowsOnTheStatusLineWithTheCursor)
{
    show(needles());
    // The count typed before the slash belongs to the prompt, so "12/nee" fills six columns and
    // the cursor waits on column 7.
    press("12/nee");
    EXPECT_EQ(status_row().substr(0, 7), "12/nee ");
    EXPECT_EQ(attr_at(1, 25), 0x07);
    EXPECT_TRUE(Screen.CursorVisible);
    EXPECT_EQ(cursor_column(), 7);
    EXPECT_EQ(cursor_row(), 25);
    press(Keys::Escape);
    EXPECT_FALSE(Screen.CursorVisible);
    // Cancelling gives the row back to the file's name, which starts after one blank.
    EXPECT_EQ(status_row().substr(0, 13), " FIXTURE.ANS ");
}

TEST_F(ArtKeysTest, TheHelpPageListsEveryKeyAndGoesBack)
{
    for (const std::string& key : {std::string("h"), std::string("H"), Keys::extended(ScanF1)}) {
        SCOPED_TRACE(key);
        show(needles());
        press("40g" + key);
        ASSERT_TRUE(ArtView.Help.Shown);
        EXPECT_NE(status_row().find("The art view's keys"), std::string::npos);
        std::string page;
        // While the help is shown, ArtView.Piece holds its page. The whole canvas is read, not the
        // screen, so that entries below the first window are found too.
        for (int r = 0; r < ArtView.Piece.Canvas.Rows; ++r)
            for (int c = 0; c < ArtView.Piece.Canvas.Columns; ++c)
                page += static_cast<char>(canvas_cell(ArtView.Piece.Canvas, r, c).character);
        for (const ArtKeyEntry& entry : art_key_table()) { // each whole, none cut at the edge
            EXPECT_NE(page.find(std::string(entry.keys)), std::string::npos) << entry.keys;
            EXPECT_NE(page.find(std::string(entry.help)), std::string::npos) << entry.help;
        }
        // It scrolls and searches as a file does; q goes back where the file was.
        EXPECT_TRUE(press("/Searching" + Keys::Enter));
        EXPECT_GT(ArtView.TopRow, 0);
        // :n and = do not close the page; q does, and the view goes on, so press still gives true.
        EXPECT_TRUE(press(":n=q"));
        EXPECT_FALSE(ArtView.Help.Shown);
        EXPECT_EQ(ArtView.TopRow, 39);
        EXPECT_EQ(text_at(1, 1, 7), "line 40");
    }
}

TEST_F(ArtKeysTest, FactsAndFilesByColonCommands)
{
    write_file("a.ans", needles());
    write_file("b.nfo", "bee\r\n");
    write_file("c.nfo", "sea\r\n");
    // The keys are queued before the view runs, since view_art_files returns only once a key
    // leaves it; the Escape at the end is that key.
    type_keys(":n:n:n:p:x=" + Keys::Escape);
    view_art_files({"a.ans", "b.nfo", "c.nfo"});
    const std::vector<PresentedFrame>& frames = console.frames();
    // A frame's page is one flat run of cells, 80 to a row, so the status line starts at 24 * 80.
    const auto status_of = [&](std::size_t frame) {
        std::string text;
        for (int column = 0; column < 80; ++column)
            text += static_cast<char>(frames[frame].page[24 * 80 + column].character);
        return text;
    };
    // Eleven keys come before the Escape, which draws nothing, so 1 + 11 = 12. Frame k shows the
    // state after key k: frame 4 follows the second :n, frame 6 the third, which has nowhere to
    // go, frame 8 the :p and frame 10 the :x, back at the first file.
    ASSERT_EQ(frames.size(), 12u); // the first file, and a frame after every key
    EXPECT_NE(status_of(4).find("c.nfo (3/3)"), std::string::npos);
    EXPECT_NE(status_of(6).find("No next file"), std::string::npos) << status_of(6);
    EXPECT_NE(status_of(8).find("b.nfo (2/3)"), std::string::npos);
    EXPECT_NE(status_of(10).find("a.ans (1/3)"), std::string::npos);
    EXPECT_TRUE(status_of(11).starts_with(" a.ans (file 1 of 3): 80 x 100, rows 1-24, " +
                                          std::to_string(needles().size()) + " bytes "))
        << status_of(11);
}

TEST_F(ArtKeysTest, StartCommandsActOnEveryFileOpened)
{
    struct Case {
        std::string command;
        int top_row;
    };
    const std::vector<Case> cases = {{"50", 49}, {"G", 76}, {"/NEEDLE", 49}, {"?line 3", 2}};
    write_file("a.ans", needles());
    write_file("b.ans", needles());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // :n opens the second file, so the checks below show that the command acts on a file
        // opened later, not just on the first. Both files hold the same rows and must end at the
        // same place.
        type_keys(":n" + Keys::Escape);
        view_art_files({"a.ans", "b.ans"}, c.command);
        EXPECT_EQ(ArtView.FileIndex, 1);
        EXPECT_EQ(ArtView.TopRow, c.top_row);
        EXPECT_EQ(ArtView.Prompt, ArtPrompt::none);
    }
}

TEST_F(ArtKeysTest, CommandLinesOfTheArtViewAndItsOutputs)
{
    // The files have to exist: a name that cannot be shown is refused, as 'missing' is below.
    write_file("a.ans", "a");
    write_file("b.nfo", "b");
    // Fills in the parsed command line by hand, so only the planning is tested. Output goes to a
    // terminal unless a case says otherwise.
    const auto plan = [](std::vector<std::string> options, std::vector<std::string> operands, bool to_terminal = true) {
        CommandLineResult line;
        line.options = std::move(options);
        line.operands = std::move(operands);
        return plan_vistrel_command(line, to_terminal);
    };
    // The +50 is taken out of the operands and kept without its plus sign; "-" stays among the
    // files.
    const VistrelCommand start = plan({}, {"+50", "a.ans", "-"});
    // Written out because plan has no argument for a terminal on standard input.
    CommandLineResult dash;
    dash.operands = {"-"};
    EXPECT_EQ(plan_vistrel_command(dash, true, true).action, VistrelCommand::refuse)
        << "- with the terminal on standard input";
    EXPECT_EQ(start.action, VistrelCommand::art_view);
    EXPECT_EQ(start.start_command, "50");
    EXPECT_EQ(start.files, (std::vector<std::string>{"a.ans", "-"}));

    const VistrelCommand text = plan({"--text", "--colours=256"}, {"a.ans", "b.nfo"});
    EXPECT_EQ(text.action, VistrelCommand::text_export);
    EXPECT_TRUE(text.colours_given);
    EXPECT_EQ(text.text_depth, ColourDepth::palette_256);
    EXPECT_TRUE(plan({"--text", "--colours=none"}, {"a.ans"}).plain_text);
    // The same operand as for the view: only the terminal makes the difference. colours_given
    // stays false, which keeps this apart from a depth asked for with --colours.
    const VistrelCommand piped = plan({}, {"a.ans"}, false);
    EXPECT_EQ(piped.action, VistrelCommand::text_export) << "not on a terminal, the art comes out as text";
    EXPECT_FALSE(piped.colours_given);
    EXPECT_EQ(plan({}, {}, false).action, VistrelCommand::release_viewer);

    const VistrelCommand html = plan({"--html"}, {"a.ans"});
    EXPECT_EQ(html.action, VistrelCommand::html_export);
    EXPECT_EQ(html.html_path, "a.ans.html");
    // "-" has no name to make a page's name from, so the second operand gives it; without one the
    // command is refused below.
    EXPECT_EQ(plan({"--html"}, {"-", "page.html"}).html_path, "page.html");

    struct Refusal {
        std::vector<std::string> options;
        std::vector<std::string> operands;
        std::string_view message;
    };
    const std::vector<Refusal> refusals = {
        {{}, {"+x", "a.ans"}, "vistrel: cannot start at '+x': +N starts at row N"},
        {{}, {"+5"}, "vistrel: +5 goes with the files it opens"},
        {{"--text"}, {"+5", "a.ans"}, "vistrel: +5 goes with the art view"},
        {{"--text"}, {}, "vistrel: --text takes the files"},
        {{"--text", "--colours=12"}, {"a.ans"}, "vistrel: --colours takes 24bit, 256, 16, 8 or none, not '12'"},
        {{"--colours=8"}, {"a.ans"}, "vistrel: --colours goes with --text"},
        {{"--text", "--png"}, {"a.ans"}, "vistrel: --text, --png and --html go one at a time"},
        {{"--text"}, {"a.ans", "missing"}, "vistrel: cannot show 'missing'"},
        {{"--html"}, {"-"}, "vistrel: --html - reads standard input: name the page"},
        {{"--html"}, {"a.ans", "b", "c"}, "vistrel: --html takes a file"},
    };
    for (const Refusal& r : refusals) {
        const VistrelCommand refused = plan(r.options, r.operands);
        EXPECT_EQ(refused.action, VistrelCommand::refuse);
        // Only the start is compared, so a message may go on after it.
        EXPECT_TRUE(refused.message.starts_with(r.message)) << refused.message;
    }
}

// A file larger than a chunk is shown from its first window on and read between keys;
// G waits for its end; the help page in between leaves the reading where it was.
TEST_F(ArtKeysTest, ALargeFileShowsItsFirstWindowWhileItIsRead)
{
    std::string text;
    // 1 + i % 7 runs from 1 to 7, so the colours go through 31 to 37 and neighbouring rows differ.
    for (int i = 1; i <= 20000; ++i) text += "\x1b[3" + std::to_string(1 + i % 7) + "mrow " + std::to_string(i) + "\r\n";
    // Were the text to fit in a chunk or two, the first frame might not show a file still being
    // read.
    ASSERT_GT(text.size(), 4 * ArtChunkBytes);
    write_file("big.ans", text);
    ArtPiece whole;
    read_art_bytes(text, whole);
    type_keys("jhqG" + Keys::Escape);
    view_art_files({"big.ans"});
    const std::vector<PresentedFrame>& frames = console.frames();
    // The first window and one frame for each of j, h, q and G make five; the number is a lower
    // bound, as reading may add frames.
    ASSERT_GE(frames.size(), 5u);
    const auto status_of = [](const PresentedFrame& frame) {
        std::string status;
        for (int column = 0; column < 80; ++column) status += static_cast<char>(frame.page[24 * 80 + column].character);
        return status;
    };
    // The first frames: the first window, the file being read, and j acting at once.
    EXPECT_EQ(frames[0].page[0].character, 'r');
    EXPECT_NE(status_of(frames[0]).find(" reading "), std::string::npos) << status_of(frames[0]);
    EXPECT_EQ(frames[1].page[0].character, 'r');
    // Cell 4 is the first digit after "row ", which tells row 2 from row 1.
    EXPECT_EQ(frames[1].page[4].character, '2') << "row 2 at the top";
    // G went to the end of the whole file, which is the canvas of a whole read.
    EXPECT_FALSE(ArtView.Loading);
    EXPECT_EQ(ArtView.TopRow, whole.Canvas.Rows - 24);
    EXPECT_EQ(ArtView.Piece.Canvas.Rows, whole.Canvas.Rows);
    // Compares the piece read in chunks with the one read in one go, cell by cell, so a sequence
    // mishandled where two chunks meet would show.
    EXPECT_TRUE(ArtView.Piece.Canvas.Cells == whole.Canvas.Cells);
    // The last window starts at 20000 - 24 + 1 = 19977, counted from 1.
    EXPECT_NE(status_of(frames.back()).find("rows 19977-20000/20000 100%"), std::string::npos);
}

// Standard input read as it comes (here a file stands for the pipe, which hands over a
// chunk at a time): its first window first, the rest between keys, the canvas that of
// the whole; at its end a SAUCE record that makes the canvas wider reads it again.
TEST_F(ArtKeysTest, StandardInputIsShownAsItComes)
{
    struct Case {
        std::string_view name;
        std::string record;
        int columns;
    };
    std::string text;
    for (int i = 1; i <= 20000; ++i) text += "\x1b[3" + std::to_string(1 + i % 7) + "mrow " + std::to_string(i) + "\r\n";
    std::string wide_record = "\x1aSAUCE00" + std::string(35 + 20 + 20, ' ') + "19950814";
    // The length is left at zero here; the width 132 is what this case needs.
    wide_record += std::string{0, 0, 0, 0, 1, 1, static_cast<char>(132 & 0xFF), 0};
    wide_record += std::string(6, '\0') + std::string(2, '\0') + std::string(22, '\0');
    const std::vector<Case> cases = {{"no record", "", 80}, {"a record of 132 columns", wide_record, 132}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = text + c.record;
        write_file("piped.ans", bytes);
        ArtPiece whole;
        read_art_bytes(bytes, whole);
        int error = 0;
        const FileDescriptor input = open_regular_file("piped.ans", error);
        ASSERT_TRUE(input.is_open());
        reset_art_input();
        // Set after the reset, which starts each case without the input of the one before. The
        // descriptor in input has to stay open until view_art_files returns.
        ArtInput.StandardInputFd = input.fd;
        // The console keeps the frames of both cases, so the first frame of this one is found by
        // the count taken before the view runs.
        const std::size_t first = console.frames().size();
        type_keys("j" + std::string("G") + Keys::Escape);
        view_art_files({"-"});
        const PresentedFrame& first_window = console.frames()[first];
        EXPECT_EQ(first_window.page[0].character, 'r');
        std::string status;
        for (int column = 0; column < 80; ++column) status += static_cast<char>(first_window.page[24 * 80 + column].character);
        EXPECT_NE(status.find("standard input"), std::string::npos) << status;
        EXPECT_NE(status.find(" reading "), std::string::npos) << status;
        // The record stands at the very end, so its 132 columns are not known while the first
        // window is shown.
        EXPECT_EQ(ArtView.Piece.Canvas.Columns, c.columns);
        EXPECT_EQ(ArtView.Piece.Canvas.Rows, whole.Canvas.Rows);
        EXPECT_TRUE(ArtView.Piece.Canvas.Cells == whole.Canvas.Cells);
        EXPECT_EQ(ArtView.TopRow, whole.Canvas.Rows - 24);
    }
    reset_art_input();
}
