// The art view: canvases of small fixtures built here (ESC[A continuations, a wrapping
// line, LF-only text, positioning after 100 rows of scrolling, iCE colours, a 132-column
// piece, a cut file, a SAUCE comment block), the view's screen as golden screens, its
// keys, the whole canvas as golden PNG pictures (and the names a picture may not
// replace), and the command lines that choose it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art_keys_pressed.h"
#include "art_png.h"
#include "art_view.h"
#include "png_export.h"
#include "golden_screen.h"
#include "key_strings.h"
#include "png_golden.h"
#include "terminal_renderer.h"
#include "vga_faces.h"
#include "viewer_test.h"
#include "vistrel_command.h"

namespace {

using ArtViewTest = ViewerTest;

const std::string Esc = "\x1b";

// The defaults make a complete 80-column record without comments or iCE colours, so a fixture
// changes just the field it is about.
struct SauceFields {
    std::string title = "A fixture";
    std::string author = "Tester";
    std::string group = "Zol";
    std::string date = "19950814";
    int file_type = 1; // ANSi
    int width = 80;
    int rows = 0; // none declared
    int flags = 0;
    std::vector<std::string> comments;
    std::string font_name = "IBM VGA";
};

// The field comes out at exactly the length asked for: substr cuts a longer text and resize fills
// a shorter one with blanks. Every later offset in the record depends on that.
std::string padded(const std::string& text, std::size_t length)
{
    std::string field = text.substr(0, length);
    field.resize(length, ' ');
    return field;
}

// Low byte first, and bits above the sixteenth are dropped: 132 gives 84 00 in hex, 300 gives 2C
// 01.
std::string word(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

// Ctrl-Z, the comment block if any, and the 128-byte record.
std::string sauce(const SauceFields& f, std::size_t text_bytes)
{
    // The Ctrl-Z is the first byte of the block, so a test that wants a record without it takes
    // substr(1) of the result.
    std::string block = "\x1a";
    if (!f.comments.empty()) {
        // Nothing separates the comment lines. A reader finds them by counting back 64 bytes a
        // line, plus these 5, from the record.
        block += "COMNT";
        for (const std::string& line : f.comments) block += padded(line, 64);
    }
    // The signature and the four text fields come to 7 + 35 + 20 + 20 + 8 = 90 bytes. The numbers
    // below add 16 and the font name 22, which makes the 128.
    block += "SAUCE00" + padded(f.title, 35) + padded(f.author, 20) + padded(f.group, 20) + padded(f.date, 8);
    // A 32-bit size written as two words, the low half first.
    block += word(static_cast<int>(text_bytes)) + word(static_cast<int>(text_bytes >> 16));
    // The braces make a string of these two characters. Parentheses would pick the constructor
    // that takes a count and a character.
    block += std::string{'\x01', static_cast<char>(f.file_type)};
    block += word(f.width) + word(f.rows) + word(0) + word(0);
    // This byte stands 24 from the end of the record, before the flags byte and the 22 of the font
    // name. A test below overwrites it at that place.
    block += static_cast<char>(f.comments.size());
    block += static_cast<char>(f.flags);
    // The font name is filled with zero bytes, not blanks as the text fields are.
    std::string font = f.font_name.substr(0, 22);
    font.resize(22, '\0');
    block += font;
    return block;
}

// The size recorded is that of the text alone, without the Ctrl-Z, the comment block or the
// record.
std::string with_sauce(const std::string& text, const SauceFields& fields = {})
{
    return text + sauce(fields, text.size());
}

std::string numbered_lines(int first, int last)
{
    std::string text;
    for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Rows count from 0. Trailing blanks are dropped whatever their colour, so a row of coloured
// blanks reads as an empty string, just as a missing colour would. Tests that care about such a
// row check the row count or a cell's attribute.
std::string canvas_row(const ArtCanvas& canvas, int row)
{
    std::string text;
    for (int column = 0; column < canvas.Columns; ++column)
        text += static_cast<char>(canvas_cell(canvas, row, column).character);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The fixtures, each a file's bytes.
std::string continuation_fixture()
{
    // Thirty rows, so that the page scrolls, each finished later with ESC[A: the
    // editor's way of saving a long row as two lines.
    std::string text = "\x1b[0;1;34m";
    for (int i = 1; i <= 30; ++i) {
        const std::string n = std::to_string(i);
        // The left half ends its line, then ESC[A goes back up and ESC[40C moves from column 0 to
        // 40 for the right half. From the 25th row on, the CR LF scrolls the page first, so the
        // move up must land on a row that has itself moved.
        text += "\x1b[34mleft " + n + "\r\n\x1b[A\x1b[40C\x1b[33mright " + n + "\r\n";
    }
    return with_sauce(text + "\x1b[0m");
}

// Twenty runs of ten characters, 200 in all, with no line break among them. There is no SAUCE
// record, so the width is the 80 columns used without one, and the rows hold 80, 80 and 40
// characters.
std::string wrapping_fixture()
{
    std::string line;
    for (int i = 0; i < 20; ++i)
        line += "\x1b[3" + std::to_string(1 + i % 7) + "m" + std::string(1, static_cast<char>('a' + i)) + "123456789";
    return "\x1b[1m" + line + "\r\n\x1b[0mafter the long line\r\n";
}

// No carriage returns at all, and a closing Ctrl-Z with no record after it.
std::string line_feed_fixture() { return "first line\nsecond line\n\x1b[32mgreen third\x1b[0m\n\x1a"; }

std::string positioned_fixture()
{
    return with_sauce(numbered_lines(1, 100) + "\x1b[1;1H\x1b[1;33mTOP OF THE PAGE\x1b[12;30H\x1b[41mMIDDLE\x1b[0m");
}

std::string ice_fixture()
{
    SauceFields fields;
    // Bit 0 of the flags asks for iCE colours: attribute bit 7 then makes the background bright
    // where it would otherwise blink.
    fields.flags = 1;
    std::string text;
    for (int colour = 0; colour < 8; ++colour)
        text += "\x1b[0;5;4" + std::to_string(colour) + ";37m iCE " + std::to_string(colour) + " \x1b[0;4" +
                std::to_string(colour) + "m dim \r\n";
    return with_sauce(text + "\x1b[0m", fields);
}

std::string wide_fixture()
{
    // The first three runs are 40 + 52 + 40 = 132 characters, exactly the declared width, so
    // "second row" reaches the next row by wrapping alone. The X then replaces a C at column 100
    // of the first row, and the z makes a third row with a single character at its far end.
    SauceFields fields;
    fields.width = 132;
    std::string text = "\x1b[44m" + std::string(40, 'A') + "\x1b[42m" + std::string(52, 'B') + "\x1b[41m" +
                       std::string(40, 'C') + "\x1b[0m" + "second row\r\n\x1b[1;100H\x1b[1mX\x1b[0m\x1b[3;132Hz";
    return with_sauce(text, fields);
}

// The file is measured against ArtRowCap itself, so it stays too long if the cap is changed.
std::string cut_fixture()
{
    std::string text;
    for (int i = 0; i < ArtRowCap + 100; ++i) text += "n\r\n";
    return text;
}

std::string comments_fixture()
{
    SauceFields fields;
    fields.title = "Tape deck";
    fields.author = "Saltmarsh";
    fields.comments = {"For the musicians of the group.", "Drawn in TheDraw, summer 1995."};
    return with_sauce("\x1b[1;36mA small piece\r\n\x1b[0mwith comments\r\n", fields);
}

// The whole state is replaced, so no scroll position, prompt or search of an earlier case carries
// over. The bytes go straight into the piece: no file of this name is opened, and the name serves
// the status line. Nothing is drawn until press is called.
void show(const std::string& bytes, const std::string& name = "FIXTURE.ANS")
{
    ArtView = ArtViewState();
    ArtView.Files = {name};
    read_art_bytes(bytes, ArtView.Piece);
}

// An empty string is useful too: it draws the view without any key, which tests do after show or
// after changing the size of the console.
void press(const std::string& keys) { press_art_keys(keys); }

// Extended keys are two bytes, a zero and a scan code. The length must be given, since a string
// made from the bare literal would end at the zero.
const std::string Right = std::string("\0M", 2);
const std::string End = std::string("\0O", 2);

} // namespace

TEST_F(ArtViewTest, CanvasesKeepWhatScrollsOffAndLandMovesWhereTheyWereDrawn)
{
    ArtPiece piece;
    read_art_bytes(continuation_fixture(), piece);
    EXPECT_EQ(piece.Canvas.Rows, 30);
    // The rows picked lie at both ends and around the first scroll. Row 24 is the first whose
    // right half is drawn after the page has scrolled.
    for (int row : {0, 22, 23, 24, 29}) {
        const std::string n = std::to_string(row + 1);
        // The blanks fill the left half up to column 40: for "left 23" they are 40 - 5 - 2 = 33.
        EXPECT_EQ(canvas_row(piece.Canvas, row), "left " + n + std::string(40 - 5 - n.size(), ' ') + "right " + n);
    }

    read_art_bytes(wrapping_fixture(), piece);
    // Three rows of the long line and one after it. Row 1 starts with the 81st character, the run
    // of 'i', and row 2 with the 161st, the run of 'q'.
    ASSERT_EQ(piece.Canvas.Rows, 4);
    EXPECT_EQ(canvas_row(piece.Canvas, 0).substr(0, 12), "a123456789b1");
    EXPECT_EQ(canvas_row(piece.Canvas, 1).substr(0, 10), "i123456789");
    EXPECT_EQ(canvas_row(piece.Canvas, 2), "q123456789r123456789s123456789t123456789");
    EXPECT_EQ(canvas_row(piece.Canvas, 3), "after the long line");

    // The same piece is read into again, with fewer rows this time, so rows left over from the
    // file before would show in the count.
    read_art_bytes(line_feed_fixture(), piece);
    ASSERT_EQ(piece.Canvas.Rows, 3);
    EXPECT_EQ(canvas_row(piece.Canvas, 1), "second line");
    EXPECT_EQ(canvas_row(piece.Canvas, 2), "green third");
    // A line feed starts a new line in text with carriage returns too, as ansilove draws
    // it and as a terminal shows it under cat: no scan of the file decides.
    read_art_bytes("ab\ncd\r\n", piece);
    EXPECT_EQ(canvas_row(piece.Canvas, 1), "cd");

    read_art_bytes(positioned_fixture(), piece);
    // The two moves overwrite rows already there, so the count stays at the 100 numbered lines.
    // The empty row under the last one is not counted.
    ASSERT_EQ(piece.Canvas.Rows, 100);
    EXPECT_EQ(canvas_row(piece.Canvas, 75), "line 76");
    EXPECT_EQ(canvas_row(piece.Canvas, 76), "TOP OF THE PAGE");
    EXPECT_EQ(canvas_row(piece.Canvas, 87), "line 88" + std::string(22, ' ') + "MIDDLE");
    EXPECT_EQ(canvas_row(piece.Canvas, 99), "line 100");
    EXPECT_TRUE(piece.Sauce.Present);
    EXPECT_EQ(piece.Sauce.Title, "A fixture");
}

TEST_F(ArtViewTest, TheTextEndsAtCtrlZOrTheRecordAndTrailingBlankRowsGo)
{
    struct Case {
        std::string_view name;
        std::string bytes;
        // The rows expected from the top, as canvas_row gives them. For the cleared page they are
        // three samples, not the whole canvas.
        std::vector<std::string> rows;
    };
    SauceFields no_ctrl_z;
    // Dropping the first byte removes the Ctrl-Z, so the text has to end at the record's own
    // signature.
    const std::string record = sauce(no_ctrl_z, 4).substr(1);
    const std::vector<Case> cases = {
        {"text after Ctrl-Z",
         "one\r\ntwo\x1a"
         "three\r\n",
         {"one", "two"}},
        {"a record without Ctrl-Z", "one\r\n" + record, {"one"}},
        {"blank rows at the end", "one\r\n\r\n\r\n   \r\n", {"one"}},
        {"a coloured blank row stays", "one\r\n\x1b[44m   \x1b[0m\r\n\r\n", {"one", ""}},
        {"an empty file", "", {""}},
        {"a cleared page keeps what scrolled off", numbered_lines(1, 30) + "\x1b[2Jnew", {"line 1", "line 6", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPiece piece;
        read_art_bytes(c.bytes, piece);
        // Thirty lines and the empty row below them push 31 - 25 = 6 rows off a page of 25. Those
        // six stay, the cleared page holds just "new" on its first row, and the canvas has 7 rows.
        if (c.name == "a cleared page keeps what scrolled off") {
            ASSERT_EQ(piece.Canvas.Rows, 7);
            EXPECT_EQ(canvas_row(piece.Canvas, 0), c.rows[0]);
            EXPECT_EQ(canvas_row(piece.Canvas, 5), c.rows[1]);
            EXPECT_EQ(canvas_row(piece.Canvas, 6), c.rows[2]);
            continue;
        }
        // The count is what tells the coloured blank row from blank rows that are dropped, as both
        // read as empty text. It also shows that an empty file still has one row.
        ASSERT_EQ(piece.Canvas.Rows, static_cast<int>(c.rows.size()));
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(canvas_row(piece.Canvas, static_cast<int>(row)), c.rows[row]);
    }
}

TEST_F(ArtViewTest, SauceWidthIceAndComments)
{
    ArtPiece piece;
    read_art_bytes(wide_fixture(), piece);
    EXPECT_EQ(piece.Canvas.Columns, 132);
    ASSERT_EQ(piece.Canvas.Rows, 3);
    // The first row fills the width and wraps, as 80-column art wraps at column 80.
    EXPECT_EQ(canvas_row(piece.Canvas, 0),
              std::string(40, 'A') + std::string(52, 'B') + std::string(7, 'C') + "X" + std::string(32, 'C'));
    // No line break stands before this text in the fixture. At 80 columns the row would start
    // elsewhere.
    EXPECT_EQ(canvas_row(piece.Canvas, 1), "second row");
    EXPECT_EQ(canvas_cell(piece.Canvas, 0, 99).character, 'X');
    // Bright white on black: the ESC[0m before the move cleared the red background, and the X
    // replaces the colour of the C under it as well as its character.
    EXPECT_EQ(canvas_cell(piece.Canvas, 0, 99).attribute, 0x0F);
    EXPECT_EQ(canvas_row(piece.Canvas, 2), std::string(131, ' ') + "z");

    read_art_bytes(ice_fixture(), piece);
    EXPECT_TRUE(piece.Canvas.IceColours);
    // Row 1 is colour 1, red, which is 4 in the attribute: blink 0x80, background 0x40 and light
    // grey text 0x07 make 0xC7.
    EXPECT_EQ(canvas_cell(piece.Canvas, 1, 0).attribute, 0xC7); // the blink bit on red
    // Read into the piece that has just held iCE colours, so the flag must be cleared by a file
    // that does not ask for them.
    read_art_bytes(continuation_fixture(), piece);
    EXPECT_FALSE(piece.Canvas.IceColours);

    read_art_bytes(comments_fixture(), piece);
    EXPECT_EQ(piece.Sauce.Comments,
              (std::vector<std::string>{"For the musicians of the group.", "Drawn in TheDraw, summer 1995."}));
    EXPECT_EQ(piece.Sauce.FontName, "IBM VGA");
    EXPECT_EQ(piece.Canvas.Rows, 2) << "the comment block is not text";
    // A count of comments without their block: the record alone ends the text.
    SauceFields fields;
    std::string bytes = with_sauce("text\r\n", fields);
    // The record now claims three comments. Their block would take 5 + 3 * 64 = 197 bytes before
    // the record, where there are just the six bytes of text and the Ctrl-Z.
    bytes[bytes.size() - 24] = 3;
    read_art_bytes(bytes, piece);
    EXPECT_TRUE(piece.Sauce.Comments.empty());
    EXPECT_EQ(canvas_row(piece.Canvas, 0), "text");
}

// A damaged file is shown as far as it is sound, and says where it stopped on the
// status line and in the info panel.
TEST_F(ArtViewTest, ADamagedFileSaysWhereItStopped)
{
    // The literal is split after \x02 because C is a hex digit and would be read as part of the
    // escape. Byte 2 starts a command with colours, and the file ends before that command is
    // complete.
    show("\x18TUNDRA24"
         "AB\x02"
         "C\x00",
         "CUT.TND");
    ASSERT_EQ(ArtView.Piece.Canvas.StoppedAt, "the file ends inside a TundraDraw command");
    press("");
    EXPECT_TRUE(row_text(25).starts_with(" CUT.TND \xB3 stopped at the file ends inside a TundraDraw command"))
        << row_text(25);
    press("i");
    // The place of the panel is not fixed here, so every row above the status line is searched.
    // Row 25 is left out because it reports the stop in its own words.
    bool in_panel = false;
    for (int row = 1; row < 25; ++row)
        in_panel = in_panel || row_text(row).find("Stopped   the file ends inside a TundraDraw command") !=
                                   std::string::npos;
    EXPECT_TRUE(in_panel);
}

// Found by the art canvas fuzzer: a column of 256 (or a multiple) kept only its low 8
// bits in art wider than 80 columns, and the cell went before the canvas's first one.
TEST_F(ArtViewTest, PositionsPastColumn255LandInWideArt)
{
    SauceFields fields;
    fields.width = 300;
    ArtPiece piece;
    // 256, 512 and 768 all have zero in their low 8 bits. The first is inside the 300 columns and
    // the other two are past them. Column 300, the last one, needs more than 8 bits as well: its
    // low byte alone is 44.
    read_art_bytes(with_sauce("\x1b[1;256HX\x1b[2;512HY\x1b[3;768HZ\x1b[4;300HW", fields), piece);
    // These stop the test if the canvas has another shape, before cells at column 299 are read
    // from it.
    ASSERT_EQ(piece.Canvas.Columns, 300);
    ASSERT_EQ(piece.Canvas.Rows, 4);
    EXPECT_EQ(canvas_cell(piece.Canvas, 0, 255).character, 'X');
    EXPECT_EQ(canvas_cell(piece.Canvas, 1, 299).character, 'Y') << "clamped to the last column";
    EXPECT_EQ(canvas_cell(piece.Canvas, 2, 299).character, 'Z');
    EXPECT_EQ(canvas_cell(piece.Canvas, 3, 299).character, 'W');
}

TEST_F(ArtViewTest, AFileThatGoesOnIsCutWithAMark)
{
    ArtPiece piece;
    read_art_bytes(cut_fixture(), piece);
    EXPECT_TRUE(piece.Canvas.Cut);
    // The exact count is left open: the canvas may end anywhere in the last 30 rows up to the cap,
    // but may not pass it.
    EXPECT_LE(piece.Canvas.Rows, ArtRowCap);
    EXPECT_GT(piece.Canvas.Rows, ArtRowCap - 30);
    // The mark takes the last row and the file's own text is still directly above it, so the cut
    // leaves no gap.
    EXPECT_NE(canvas_row(piece.Canvas, piece.Canvas.Rows - 1).find("The file goes on"), std::string::npos);
    EXPECT_EQ(canvas_row(piece.Canvas, piece.Canvas.Rows - 2), "n");
}

TEST_F(ArtViewTest, ViewsMatchTheirGoldenScreens)
{
    struct Case {
        std::string name;
        std::string bytes;
        std::string keys;
    };
    // The names are those of the golden screens. Each Right moves 10 columns, so eight of them ask
    // for 80 in the wide art, and the view stops at 132 - 80 = 52.
    const std::vector<Case> cases = {
        {"art_continuation_end", continuation_fixture(), "G"},
        {"art_wrapping_line", wrapping_fixture(), ""},
        {"art_line_feeds", line_feed_fixture(), ""},
        {"art_positioned_end", positioned_fixture(), End},
        {"art_ice", ice_fixture(), ""},
        {"art_wide_left", wide_fixture(), ""},
        {"art_wide_right", wide_fixture(), Right + Right + Right + Right + Right + Right + Right + Right},
        {"art_cut_end", cut_fixture(), "G"},
        {"art_comments_info", comments_fixture(), "i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.bytes);
        press(c.keys);
        expect_golden_screen(c.name, Screen.Page);
    }
}

// A row of the sized page, trailing blanks dropped.
std::string wide_row_text(const TextCell* cells, int columns, int row)
{
    std::string text;
    // Rows count from 1 here, as on a screen, while canvas_row counts from 0.
    for (int column = 0; column < columns; ++column)
        text += static_cast<char>(cells[(row - 1) * columns + column].character);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST_F(ArtViewTest, TheViewFillsATerminalOfAnySize)
{
    struct Case {
        int columns;
        int rows;
        bool wide; // the 132-column fixture, else the 100-row one
        std::string keys;
        int top_row;
        int left_column;
        // The end of the status line with its closing blank. The percentage is the last row shown
        // over all rows. A narrow terminal keeps just the percentage, and the columns are named
        // when the art is wider than the window.
        std::string_view status_end;
    };
    const std::string Right8 = Right + Right + Right + Right + Right + Right + Right + Right;
    // The status line takes one row of the terminal, so 24 rows show 23 of art and a page down
    // goes to row 23. In the wide cases the left column stops at 132 less the terminal's width: 32
    // at 100 columns, 52 at 80, and 0 at 140, where all of it fits.
    const std::vector<Case> cases = {
        {80, 25, false, "", 0, 0, " rows 1-24/100 24% "},
        {80, 24, false, " ", 23, 0, " rows 24-46/100 46% "},
        {132, 43, false, "", 0, 0, " rows 1-42/100 42% "},
        {20, 5, false, "j", 1, 0, " 5% "},
        {20, 5, false, Right, 0, 10, " 4% "},
        {140, 25, true, Right8, 0, 0, " rows 1-3/3 100% "},
        {100, 25, true, Right8, 0, 32, " rows 1-3/3 cols 33-132/132 100% "},
        {80, 25, true, Right8, 0, 52, " rows 1-3/3 cols 53-132/132 100% "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " " << c.keys.size());
        // The size is set before the view is drawn, and press lays the view out for the size it
        // finds.
        console.set_columns(c.columns);
        console.set_rows(c.rows);
        show(c.wide ? wide_fixture() : positioned_fixture());
        press(c.keys);
        const ArtCanvas& canvas = ArtView.Piece.Canvas;
        EXPECT_EQ(ArtView.TopRow, c.top_row);
        EXPECT_EQ(ArtView.LeftColumn, c.left_column);
        // The size is checked first because the cells are then indexed with the columns and rows
        // of the case.
        ASSERT_EQ(Screen.Sized.Columns, c.columns);
        ASSERT_EQ(Screen.Sized.Rows, c.rows);
        // The canvas on every row but the last.
        for (int row = 1; row < c.rows; ++row) {
            // Screen row 1 shows canvas row top_row. Rows of the window below the end of the art
            // are expected to be blank.
            const int source = c.top_row + row - 1;
            const std::string whole = source < canvas.Rows ? canvas_row(canvas, source) : "";
            const auto left = static_cast<std::size_t>(c.left_column);
            // canvas_row has already dropped trailing blanks, so a row may end before the left
            // column, where substr would throw. The piece cut out can end in blanks again and is
            // trimmed once more, as wide_row_text trims the screen's row.
            std::string shown = left < whole.size() ? whole.substr(left, static_cast<std::size_t>(c.columns)) : "";
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            EXPECT_EQ(wide_row_text(Screen.Sized.Cells.data(), c.columns, row), shown) << "row " << row;
        }
        // The status line across the last row.
        const std::string status = wide_row_text(Screen.Sized.Cells.data(), c.columns, c.rows) + " ";
        // One blank was put back after the trimming, since the expected endings close with one.
        EXPECT_TRUE(status.starts_with(" FIXTURE.ANS")) << status;
        EXPECT_TRUE(status.ends_with(c.status_end)) << status;
        EXPECT_EQ(Screen.Sized.Cells.back().attribute, 0x70) << "the status line spans the width";
    }

    // The info panel sits in the middle of the width, as wide as the terminal allows.
    for (const auto& [columns, left, right] : {std::tuple{140, 35, 104}, std::tuple{20, 0, 19}}) {
        // The panel is 70 columns wide where there is room: (140 - 70) / 2 = 35, and 35 + 69 =
        // 104. On 20 columns it takes all of them.
        console.set_columns(columns);
        console.set_rows(25);
        show(wide_fixture());
        press("i");
        int top = 0;
        // Both the row and the column count from 0. The width is captured under a name of its own
        // because columns is a structured binding, which lambdas cannot capture before C++20.
        const auto at = [&, width = columns](int row, int column) {
            return Screen.Sized.Cells[static_cast<std::size_t>(row * width + column)].character;
        };
        while (top < 24 && at(top, left) != 0xC9) ++top;
        // 0xC9 and 0xBB are the upper left and upper right double-line corners of code page 437.
        // Reaching row 24, the status line, means that no panel was found.
        ASSERT_LT(top, 24) << columns;
        EXPECT_EQ(at(top, right), 0xBB) << columns;
    }

    // The console grown since the last key: the window stays within the canvas.
    console.set_columns(100);
    // At 100 columns the eight Rights leave the left column at 32. At 140 the whole 132 columns
    // fit, so the next drawing has to bring it back to 0.
    show(wide_fixture());
    press(Right8);
    console.set_columns(140);
    press("");
    EXPECT_EQ(ArtView.LeftColumn, 0);
    // With 50 rows G goes to 100 - 49 = 51. With 60 rows the window shows 59 rows of art, and
    // staying at 51 would leave blank rows at the bottom, so the top moves to 100 - 59 = 41.
    console.set_rows(50);
    show(positioned_fixture());
    press("G");
    console.set_rows(60);
    press("");
    EXPECT_EQ(ArtView.TopRow, 41) << "the last rows fill the taller window";
}

// In the window a font of another height shows as a VGA card shows it: as many rows
// as fit the 400 lines, which the view fills; a terminal's rows are its own whatever
// the font.
TEST_F(ArtViewTest, AFontOfAnotherHeightShowsTheRowsAVgaShows)
{
    // The same 100 rows each time, so that the font name is all that can change the number of rows
    // shown.
    const auto named = [](const std::string& font_name) {
        SauceFields fields;
        fields.font_name = font_name;
        return with_sauce(numbered_lines(1, 100), fields);
    };
    // An XBin of 80 x 60 cells with a font of its own of 8 lines a glyph.
    std::vector<std::uint8_t> font;
    // A pattern of 2048 bytes, cut to 8 bits each, that can be compared byte for byte with the
    // font that reaches the screen.
    for (int byte = 0; byte < 256 * 8; ++byte) font.push_back(static_cast<std::uint8_t>(byte * 5));
    // After the size come the font's height of 8 and the flag that says a font is included. With
    // no palette flag the glyphs follow the header at once, and then the cells.
    std::string xbin = "XBIN\x1a" + word(80) + word(60) + "\x08\x02" + std::string(font.begin(), font.end());
    // Each cell is a character and its attribute, 0x1E, yellow on blue. As 80 is 3 * 26 + 2, each
    // row starts two letters after the one above, so a view that is off by one row does not match.
    for (int cell = 0; cell < 80 * 60; ++cell) xbin += {static_cast<char>('A' + cell % 26), '\x1e'};
    struct Case {
        const char* name;
        std::string bytes;
        int frame_lines; // the window's 400, or 0 for a terminal of 25 rows
        int rows;
        int font_height; // the look's, 0 for the display's own font
    };
    // The rows are 400 divided by the font's height, rounded down: 50 for 8 lines, 28 for 14 and
    // 25 for 16. An unknown face gets the display's own font. On a terminal the font is still
    // passed on but the rows stay at 25.
    const Case cases[] = {
        {"the VGA's own", named("IBM VGA"), 400, 25, 0},
        {"VGA50", named("IBM VGA50"), 400, 50, 8},
        {"EGA", named("IBM EGA 437"), 400, 28, 14},
        {"EGA43", named("IBM EGA43"), 400, 50, 8},
        {"a face we do not have", named("Amiga Topaz 1"), 400, 25, 0},
        {"its own 8 lines", xbin, 400, 50, 8},
        {"VGA50 on a terminal", named("IBM VGA50"), 0, 25, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.set_frame_lines(c.frame_lines);
        show(c.bytes);
        press("");
        ASSERT_EQ(Screen.Sized.Rows, c.rows);
        const ArtCanvas& canvas = ArtView.Piece.Canvas;
        // The last row of art, just above the status line. The view is at its top, so screen row N
        // shows canvas row N - 1.
        EXPECT_EQ(wide_row_text(Screen.Sized.Cells.data(), 80, c.rows - 1), canvas_row(canvas, c.rows - 2));
        EXPECT_TRUE(wide_row_text(Screen.Sized.Cells.data(), 80, c.rows).starts_with(" FIXTURE.ANS"));
        const SizedLook& look = Screen.Sized.Look;
        // No glyphs means that the display's own font is used, and the height is then taken as 0
        // whatever the look holds.
        EXPECT_EQ(look.FontGlyphs > 0 ? look.FontHeight : 0, c.font_height);
        EXPECT_EQ(look.FontLines.size(), static_cast<std::size_t>(c.font_height * look.FontGlyphs));
        // A font carried by the file must arrive unchanged. The 8-line fonts chosen by name, EGA43
        // among them, are compared with the IBM VGA50 face.
        if (canvas.Font.Height > 0) {
            EXPECT_EQ(look.FontLines, font);
        } else if (c.font_height == 8) {
            EXPECT_TRUE(std::equal(look.FontLines.begin(), look.FontLines.end(), vga_face_named("IBM VGA50")->Font.Lines));
        }
    }
}

// A new size comes as a key: the view is drawn at once at it, and nothing else changes
// (not an info panel open, not a prompt being typed).
TEST_F(ArtViewTest, ANewTerminalSizeRedrawsTheView)
{
    const std::string Resize = Keys::extended(ScanResize);
    show(positioned_fixture());
    press("i");
    console.set_rows(30);
    press(Resize);
    // An ordinary key would have closed the panel, as the scrolling test shows with Down. The
    // resize key must not be taken for one.
    EXPECT_TRUE(ArtView.InfoShown);
    ASSERT_EQ(Screen.Sized.Rows, 30);
    EXPECT_NE(wide_row_text(Screen.Sized.Cells.data(), 80, 30).find("rows 1-29/100"), std::string::npos);
    // Escape closes the panel, and the rest opens a search prompt and leaves it half typed.
    press(Keys::Escape + "/lin");
    console.set_columns(40);
    console.set_rows(20);
    press(Resize);
    EXPECT_EQ(ArtView.Prompt, ArtPrompt::search_forward);
    EXPECT_EQ(wide_row_text(Screen.Sized.Cells.data(), 40, 20), "/lin");
    press("e 9" + Keys::Enter);
    EXPECT_EQ(ArtView.TopRow, 8);
}

TEST_F(ArtViewTest, TwentyFourBitColoursReachTheSizedPage)
{
    show("rgb plain\r\nline 2\r\n");
    // The colours are put into the canvas after show, as this text has none of its own. The first
    // three entries are the cells of "rgb". RgbGiven marks a colour as set, and the 0 leaves the
    // background to the attribute.
    for (int column = 0; column < 3; ++column)
        canvas_rgb_plane(ArtView.Piece.Canvas)[static_cast<std::size_t>(column)] = CellRgb{RgbGiven | 0x0A141E, 0};
    // The match covers exactly the three coloured cells, so the search highlight hides their
    // colours until Escape and u turn it off.
    press("/rgb\r");
    press(Keys::Escape + std::string("u"));
    ASSERT_EQ(Screen.Sized.Rgb.size(), Screen.Sized.Cells.size());
    EXPECT_EQ(Screen.Sized.Rgb[0].foreground, RgbGiven | 0x0A141E);
    // Column 4 is the p of "plain", which was given no colour.
    EXPECT_EQ(Screen.Sized.Rgb[4].foreground, 0u);
    EXPECT_EQ(Screen.Sized.Rgb.back(), CellRgb{}) << "the status line is in the attribute's colours";
    press(Keys::Escape + std::string("u")); // the highlight back on: the match in its colours
    EXPECT_EQ(Screen.Sized.Rgb[0], CellRgb{});
    EXPECT_EQ(Screen.Sized.Cells[0].attribute, 0x70);
    show("plain\r\n");
    press("");
    // Art without 24-bit colours has no colour plane on the page at all, not one full of zeros.
    EXPECT_TRUE(Screen.Sized.Rgb.empty());
}

TEST_F(ArtViewTest, AWideTerminalIsShownTheWideArtAndKeepsItAtTheEnd)
{
    console.set_columns(140);
    write_file("wide.ans", wide_fixture());
    write_file("b.nfo", "just text\r\n");
    // The keys are queued first, since view_art_files runs until one of them ends it: :n goes to
    // the second file and q leaves.
    type_keys(":nq");
    view_art_files({"wide.ans", "b.nfo"});
    const std::vector<PresentedFrame>& frames = console.frames();
    ASSERT_EQ(frames.size(), 3u); // the first file, the ":" typed, the second file
    EXPECT_EQ(frames.front().sized_columns, 140);
    EXPECT_EQ(wide_row_text(frames.front().sized_page.data(), 140, 3), std::string(131, ' ') + "z");
    EXPECT_NE(wide_row_text(frames.front().sized_page.data(), 140, 25).find("wide.ans (1/2)"), std::string::npos);
    EXPECT_EQ(wide_row_text(frames.back().sized_page.data(), 140, 1), "just text");
    // Left on the first file: its whole width stays above the prompt, the status line goes.
    type_keys("q");
    view_art_files({"wide.ans"});
    EXPECT_EQ(wide_row_text(Screen.Sized.Cells.data(), 140, 25), "");
    // The first row of the fixture has a character in all 132 columns, so its trimmed length shows
    // that nothing was cut at 80.
    EXPECT_EQ(wide_row_text(Screen.Sized.Cells.data(), 140, 1).size(), 132u);
    EXPECT_EQ(cursor_row(), 25);
}

TEST_F(ArtViewTest, KeysScrollAsAPagerDoes)
{
    struct Case {
        std::string_view name;
        std::string keys;
        int top_row;
    };
    const std::string Down = std::string("\0P", 2), Up = std::string("\0H", 2);
    const std::string PageDown = std::string("\0Q", 2), PageUp = std::string("\0I", 2), Home = std::string("\0G", 2);
    // A page is the 24 rows above the status line, and the last top row is 100 - 24 = 76. So three
    // pages down give 72, and G with two pages up gives 76 - 48 = 28. The first Down after i just
    // closes the panel, which leaves one to scroll.
    const std::vector<Case> cases = {
        {"opens at the top", "", 0},
        {"Down and j", Down + "j", 2},
        {"Up and k, not above the top", Down + Down + Down + Up + "k" + "k" + "k", 0},
        {"Page Down, Space and f", PageDown + " " + "f", 72},
        {"Page Up and b", "G" + PageUp + "b", 28},
        {"End and G stop at the last screen", End + Down + "G" + "j", 76},
        {"Home and g", "G" + Home + "G" + "g", 0},
        {"Page Down stops at the last screen", PageDown + PageDown + PageDown + PageDown + PageDown, 76},
        {"the info panel takes one key", "i" + Down + Down, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(positioned_fixture());
        press(c.keys);
        EXPECT_EQ(ArtView.TopRow, c.top_row);
    }
    show(positioned_fixture(), "positioned.ans");
    press(std::string("\0Q", 2));
    EXPECT_EQ(row_text(25).substr(0, 40), " positioned.ans \xB3 A fixture by Tester   ");
    EXPECT_NE(row_text(25).find("rows 25-48/100 48%"), std::string::npos) << row_text(25);
    // The top row is 24 after one page down, counted from 0, so the first line seen is the 25th.
    EXPECT_EQ(text_at(1, 1, 7), "line 25");
}

TEST_F(ArtViewTest, GoesFromFileToFileAndLeavesTheMouseAndCursorAsFound)
{
    write_file("a.ans", positioned_fixture());
    write_file("b.nfo", "just text\r\n");
    // G scrolls the first file before it is left, so the top row of 0 at the end shows that the
    // place in a file is not kept. The second :n comes when the last file is already on the
    // screen.
    type_keys("G"
              ":n"
              ":n"
              ":p"
              "q");
    view_art_files({"a.ans", "b.nfo"});
    EXPECT_EQ(ArtView.FileIndex, 0);
    EXPECT_EQ(ArtView.TopRow, 0) << "a file opens at its top";
    EXPECT_FALSE(Screen.MouseWheel);
    EXPECT_TRUE(Screen.CursorVisible);
    EXPECT_EQ(cursor_row(), 25);
    // The row of the status line is blank for the shell's prompt, and the art above it stays.
    // Unlike wide_row_text, row_text keeps the blanks.
    EXPECT_EQ(row_text(25), std::string(80, ' '));
    EXPECT_EQ(text_at(1, 1, 6), "line 1");
    // The view drew the second file, with the mouse wheel on.
    bool saw_b = false;
    // A 'j' in the first cell can come from "just text" alone, as no row of the first file starts
    // with it.
    for (const PresentedFrame& frame : console.frames()) saw_b = saw_b || frame.page[0].character == 'j';
    EXPECT_TRUE(saw_b);

    // A file gone since it was named shows why on the status line.
    type_keys(Esc);
    view_art_files({"gone.ans"});
    // This is the second cell of row 25, after the blank the status line starts with. The wording
    // of the reason is left open.
    EXPECT_NE(console.frames().back().page[24 * 80 + 1].character, ' ');
}

TEST_F(ArtViewTest, PastedKeysAllActBeforeTheViewIsDrawnAgain)
{
    write_file("a.ans", positioned_fixture());
    // Pasted once the first page shows, then q typed.
    console.paste_keys(std::string(50, 'j') + std::string("\0P", 2) + "k", 10);
    // The fifty j, one Down and one k add up to row 50. The q comes later than the paste, so the
    // view has a moment to draw between them.
    type_keys("q", 20);
    view_art_files({"a.ans"});
    // The first page, then the view after the paste: never one drawn a key.
    const std::vector<PresentedFrame>& frames = console.frames();
    ASSERT_EQ(frames.size(), 2u);
    const auto first_row = [](const PresentedFrame& frame) {
        std::string text;
        for (int column = 0; column < 7; ++column) text += static_cast<char>(frame.page[column].character);
        return text;
    };
    EXPECT_EQ(first_row(frames.front()), "line 1 ");
    EXPECT_EQ(first_row(frames.back()), "line 51");
    EXPECT_EQ(ArtView.TopRow, 50);
}

TEST_F(ArtViewTest, IceColoursReachTheTerminalAsBrightBackgrounds)
{
    Screen.Page[0] = TextCell{'x', 0x97}; // blinking light grey on blue
    // Each call starts with a new TerminalView, so its output does not depend on what an earlier
    // call had drawn.
    const auto rendered = [](ColourDepth depth) {
        TerminalView view;
        std::string out;
        render_screen(view, Screen, {}, depth, out);
        return out;
    };
    EXPECT_NE(rendered(ColourDepth::direct).find(";5m"), std::string::npos) << "without iCE bit 7 blinks";
    Screen.IceColours = true;
    const std::string direct = rendered(ColourDepth::direct);
    // With bit 7 as part of the background, 0x97 has background 9, bright blue, which is 85, 85,
    // 255. In 16 colours it is code 104, the bright form of 44.
    EXPECT_NE(direct.find("48;2;85;85;255"), std::string::npos) << direct;
    EXPECT_EQ(direct.find(";5m"), std::string::npos);
    EXPECT_NE(rendered(ColourDepth::colours_16).find(";104"), std::string::npos);
}

TEST_F(ArtViewTest, PicturesMatchTheirGoldenPngs)
{
    struct Case {
        std::string name;
        std::string bytes;
        int cell_width;
    };
    const std::vector<Case> cases = {
        {"art_continuation", continuation_fixture(), 9},
        {"art_wrapping_line", wrapping_fixture(), 8},
        {"art_line_feeds", line_feed_fixture(), 9},
        {"art_positioned", positioned_fixture(), 8},
        {"art_ice", ice_fixture(), 9},
        {"art_wide", wide_fixture(), 9},
        {"art_comments", comments_fixture(), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPiece piece;
        read_art_bytes(c.bytes, piece);
        const std::string path = c.name + ".png";
        std::string error;
        ASSERT_TRUE(write_art_png(piece.Canvas, path, {c.cell_width}, error)) << error;
        RgbPicture picture;
        ASSERT_TRUE(decode_png(path, picture, error)) << error;
        // A cell is 8 or 9 pixels wide, as the case asks, and 16 high: the 30 rows of 80 columns
        // at width 9 give 720 x 480.
        EXPECT_EQ(picture.width, piece.Canvas.Columns * c.cell_width);
        EXPECT_EQ(picture.height, piece.Canvas.Rows * 16);
        expect_golden_png(c.name, path);
    }
    // iCE: the blink bit of row 2 is a bright red background, drawn with its text.
    ArtPiece ice;
    read_art_bytes(ice_fixture(), ice);
    std::string error;
    ASSERT_TRUE(write_art_png(ice.Canvas, "ice.png", {9}, error));
    RgbPicture picture;
    ASSERT_TRUE(decode_png("ice.png", picture, error));
    EXPECT_EQ(picture_pixel(picture, 0, 16), (std::array<int, 3>{255, 85, 85}));
}

// The picture goes to a new file put in place of the name, so a name that is not a
// regular file (a FIFO, a device, a directory) is refused, never replaced.
TEST_F(ArtViewTest, APictureReplacesOnlyARegularFile)
{
    ArtPiece piece;
    read_art_bytes("art\r\n", piece);
    std::filesystem::create_directory("folder");
    ::mkfifo("fifo", 0600);
    std::filesystem::create_symlink("fifo", "link-to-fifo");
    for (const std::string name : {"fifo", "link-to-fifo", "folder"}) {
        SCOPED_TRACE(name);
        // symlink_status looks at the link itself. With status, a link replaced by something else
        // could go unnoticed.
        const auto type = std::filesystem::symlink_status(name).type();
        std::string error;
        EXPECT_FALSE(write_art_png(piece.Canvas, name, {9}, error));
        EXPECT_EQ(error, "cannot write " + name + ": not a regular file");
        EXPECT_EQ(std::filesystem::symlink_status(name).type(), type);
    }
    write_file("old.png", "an older picture");
    std::string error;
    ASSERT_TRUE(write_art_png(piece.Canvas, "old.png", {9}, error)) << error;
    RgbPicture picture;
    EXPECT_TRUE(decode_png("old.png", picture, error)) << error;
    std::set<std::string> names;
    // The whole directory is listed, since a temporary file left behind could have any name.
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"fifo", "folder", "link-to-fifo", "old.png"})); // no temporary left
}

TEST_F(ArtViewTest, CommandLinesChooseTheMode)
{
    write_file("a.ans", "a");
    write_file("b.nfo", "b");
    std::filesystem::create_directory("release");
    ::mkfifo("fifo", 0600);
    // The parsed line is filled in directly, so these checks cover the choice of mode and not the
    // parsing of arguments.
    const auto plan = [](std::vector<std::string> options, std::vector<std::string> operands) {
        CommandLineResult line;
        line.options = std::move(options);
        line.operands = std::move(operands);
        return plan_vistrel_command(line);
    };
    EXPECT_EQ(plan({}, {}).action, VistrelCommand::release_viewer);
    EXPECT_EQ(plan({}, {}).directory, "");
    EXPECT_EQ(plan({}, {"release"}).directory, "release");
    const VistrelCommand art = plan({}, {"a.ans", "b.nfo"});
    EXPECT_EQ(art.action, VistrelCommand::art_view);
    EXPECT_EQ(art.files, (std::vector<std::string>{"a.ans", "b.nfo"}));
    const VistrelCommand png = plan({"--png"}, {"a.ans"});
    EXPECT_EQ(png.action, VistrelCommand::png_export);
    // The default name adds .png to the whole file name and keeps its extension.
    EXPECT_EQ(png.png_path, "a.ans.png");
    EXPECT_EQ(png.cell_width, 0) << "as the file asks";
    EXPECT_FALSE(png.crt_aspect);
    EXPECT_EQ(plan({"--png", "--narrow"}, {"a.ans", "out.png"}).cell_width, 8);
    EXPECT_EQ(plan({"--png", "--wide", "--aspect"}, {"a.ans"}).cell_width, 9);
    EXPECT_TRUE(plan({"--png", "--wide", "--aspect"}, {"a.ans"}).crt_aspect);
    EXPECT_EQ(plan({"--png", "--narrow"}, {"a.ans", "out.png"}).png_path, "out.png");

    struct Refusal {
        std::vector<std::string> options;
        std::vector<std::string> operands;
        std::string_view message;
    };
    // The messages are compared by their beginnings, so more text may follow. The name with an
    // escape sequence must be printed in escaped form, or the refusal itself would clear the
    // terminal's screen.
    const std::vector<Refusal> refusals = {
        {{}, {"a.ans", "missing.ans"}, "vistrel: cannot show 'missing.ans': No such file or directory"},
        {{}, {"fifo"}, "vistrel: cannot show 'fifo': not a regular file"},
        {{}, {"a.ans", "release"}, "vistrel: cannot show 'release': a directory"},
        {{}, {"bad\x1b[2J"}, "vistrel: cannot show 'bad\\x1b[2J'"},
        {{"--png"}, {}, "vistrel: --png takes a file"},
        {{"--png"}, {"a.ans", "b", "c"}, "vistrel: --png takes a file"},
        {{"--narrow"}, {"a.ans"}, "vistrel: --narrow goes with --png"},
        {{"--wide"}, {"a.ans"}, "vistrel: --wide goes with --png"},
        {{"--aspect"}, {"a.ans"}, "vistrel: --aspect goes with --png"},
        {{"--png", "--narrow", "--wide"}, {"a.ans"}, "vistrel: --narrow and --wide ask for different cells"},
    };
    for (const Refusal& r : refusals) {
        const VistrelCommand refused = plan(r.options, r.operands);
        EXPECT_EQ(refused.action, VistrelCommand::refuse);
        EXPECT_TRUE(refused.message.starts_with(r.message)) << refused.message;
    }
}

// The picture is a new file that takes its name's place, so a name that leads to the
// art itself (by the same name, a link or a hard link) would replace the art, and one
// with other names would leave them holding the old file: both are refused, before
// anything is read or written.
TEST_F(ArtViewTest, APictureNeverTakesThePlaceOfTheArt)
{
    write_file("a.ans", "a");
    write_file("old.png", "an older picture");
    write_file("shared.png", "a picture with two names");
    std::filesystem::create_symlink("a.ans", "link.ans");
    // A hard link is a second name for the same file, with no link to follow, so comparing paths
    // cannot find it.
    std::filesystem::create_hard_link("a.ans", "hard.ans");
    std::filesystem::create_hard_link("shared.png", "shared-too.png");
    struct Case {
        std::vector<std::string> operands;
        std::string_view refusal; // empty: the picture is written there
    };
    // The art is named through a link as well as the picture, since the two names lead to one file
    // whichever side the link is on. With a single operand the picture goes to a.ans.png.
    const Case cases[] = {
        {{"a.ans", "a.ans"}, "vistrel: will not write the picture over 'a.ans': it is the art file 'a.ans'"},
        {{"a.ans", "./a.ans"}, "vistrel: will not write the picture over './a.ans': it is the art file 'a.ans'"},
        {{"a.ans", "link.ans"}, "vistrel: will not write the picture over 'link.ans': it is the art file 'a.ans'"},
        {{"link.ans", "a.ans"}, "vistrel: will not write the picture over 'a.ans': it is the art file 'link.ans'"},
        {{"hard.ans", "a.ans"}, "vistrel: will not write the picture over 'a.ans': it is the art file 'hard.ans'"},
        {{"a.ans", "shared.png"}, "vistrel: will not write the picture over 'shared.png': it has other names"},
        {{"a.ans", "old.png"}, ""},
        {{"a.ans", "new.png"}, ""},
        {{"a.ans"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operands.back());
        CommandLineResult line;
        line.options = {"--png"};
        line.operands = c.operands;
        const VistrelCommand command = plan_vistrel_command(line);
        if (c.refusal.empty()) {
            EXPECT_EQ(command.action, VistrelCommand::png_export) << command.message;
        } else {
            EXPECT_EQ(command.action, VistrelCommand::refuse);
            EXPECT_TRUE(command.message.starts_with(c.refusal)) << command.message;
            // A refusal stays on one line.
            EXPECT_EQ(command.message.find('\n'), std::string::npos);
        }
    }
}

// A picture over the limit is refused with its size, before a file is made; one at
// the limit is drawn. A stop flag set by a signal ends a picture with no file left.
TEST_F(ArtViewTest, PicturesAreBoundedAndStopWithNothingLeft)
{
    const auto directory_names = [] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
        return names;
    };
    write_file("a.ans", "first row\r\nsecond row\r\n"); // 80 x 2 cells: 720 x 32 pixels
    // 720 * 32 is 23040 pixels, and the limit is one less. The same picture passes below with a
    // limit of exactly 23040, so the limit itself is allowed.
    const ExportResult refused = export_png({"a.ans", "a.png", 9, 720 * 32 - 1});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.message, "vistrel: the picture is 720 x 32 pixels, over --max-pixels=23039");
    EXPECT_EQ(directory_names(), (std::set<std::string>{"a.ans"}));
    EXPECT_EQ(export_png({"a.ans", "a.png", 9, 720 * 32}).status, 0);
    RgbPicture picture;
    std::string error;
    EXPECT_TRUE(decode_png("a.png", picture, error)) << error;

    ArtPiece piece;
    std::string rows;
    for (int row = 0; row < 200; ++row) rows += "x\r\n"; // four bands of rows
    read_art_bytes(rows, piece);
    // The flag is set before the writing starts, so the result does not depend on timing. Its type
    // is the one a signal handler can set.
    const volatile std::sig_atomic_t stop = SIGTERM;
    EXPECT_FALSE(write_art_png(piece.Canvas, "a.png", {9}, error, &stop));
    EXPECT_EQ(error, "stopped before a.png was written");
    EXPECT_TRUE(decode_png("a.png", picture, error)) << "the earlier picture is kept";
    // The picture from the first half is still the one file beside the art, so the stopped one
    // left no temporary.
    EXPECT_EQ(directory_names(), (std::set<std::string>{"a.ans", "a.png"}));
}

// --max-pixels=N sets the largest picture; it takes a count of at least one pixel, and
// goes with --png only.
TEST_F(ArtViewTest, PictureLimitFromTheCommandLine)
{
    write_file("a.ans", "a");
    const auto plan = [](std::vector<std::string> options) {
        CommandLineResult line;
        line.options = std::move(options);
        line.operands = {"a.ans"};
        return plan_vistrel_command(line);
    };
    EXPECT_EQ(plan({"--png"}).max_pixels, DefaultPictureLimitPixels);
    // The order of the two options makes no difference, so the check for --png cannot depend on
    // having met it first.
    EXPECT_EQ(plan({"--png", "--max-pixels=5000"}).max_pixels, 5000);
    EXPECT_EQ(plan({"--max-pixels=5000", "--png"}).max_pixels, 5000);
    // In turn: no number, zero, a negative one, a number with a letter after it, and one too large
    // for 64 bits.
    for (const std::string bad : {"--max-pixels=", "--max-pixels=0", "--max-pixels=-5", "--max-pixels=5k",
                                  "--max-pixels=99999999999999999999"}) {
        SCOPED_TRACE(bad);
        // --png is given too, so that the refusal is about the number and not about the missing
        // option.
        const VistrelCommand refused = plan({"--png", bad});
        EXPECT_EQ(refused.action, VistrelCommand::refuse);
        EXPECT_TRUE(refused.message.starts_with("vistrel: --max-pixels= takes a number of pixels")) << refused.message;
    }
    EXPECT_TRUE(plan({"--max-pixels=5000"}).message.starts_with("vistrel: --max-pixels= goes with --png"));
}
