// The list window: rows of name, title and author or the placeholder, control bytes as
// glyphs, moves that scroll by one entry and redraw only what they must, and the
// window rebuilt the same after a file was shown.
#include <gtest/gtest.h>

#include "golden_screen.h"
#include "images.h"
#include "release_test.h"
#include "uncrunch.h"

namespace {

// Attribute bytes hold the background in the high four bits and the foreground in the low four:
// white on black here, light red on red for the highlight.
constexpr int Normal = 0x0F;
constexpr int Highlighted = 0x4C;

class ListWindowTest : public ReleaseTest {
protected:
    // Files F01.NFO ... with records "Title n" / "Author n", except those listed.
    void make_release(int files, std::vector<int> without_record = {})
    {
        // Numbers below ten get a zero, which keeps the names equally long: F01.NFO for 1, F10.NFO
        // for 10.
        for (int n = 1; n <= files; ++n) {
            std::string name(n < 10 ? "F0" : "F");
            name += std::to_string(n);
            name += ".NFO";
            if (std::find(without_record.begin(), without_record.end(), n) != without_record.end())
                write_file(name, "plain text");
            else
                write_release(name, "Title " + std::to_string(n), "Author " + std::to_string(n));
        }
        build_catalogue();
        show_image(ListScreen);
        show_list_window();
    }
    // The window row's name column and its colour.
    static std::string shown_name(int row) { return text_at(6, 16 + row, 12); }
    // Gives 0 when no row is highlighted and -1 when more than one is, so comparing with the
    // expected row also proves that the highlight is unique.
    static int highlighted_row()
    {
        int found = 0;
        for (int row = 1; row <= 5; ++row)
            if (attr_at(6, 16 + row) == Highlighted) found = found ? -1 : row;
        return found;
    }
};

TEST_F(ListWindowTest, RowsShowNameTitleAndAuthorOrThePlaceholder)
{
    make_release(2, {2});
    // slots 3 and 4 are the blank .ANS and .LIT entries, slot 5 lies past the end
    EXPECT_EQ(text_at(6, 17, 15), "F01.NFO        ");
    // The title takes 32 columns and a gap of two, hence 7 characters and 27 blanks; the author
    // starts at 21 + 34 = 55.
    EXPECT_EQ(text_at(21, 17, 34), "Title 1" + std::string(27, ' '));
    EXPECT_EQ(text_at(55, 17, 20), "Author 1" + std::string(12, ' '));
    EXPECT_EQ(text_at(6, 18, 69 - 11), "F02.NFO        no description                    no artist");
    EXPECT_EQ(text_at(6, 19, 15 + 43), std::string(15, ' ') + std::string(ShortPlaceholder));
    // Past the end there is no name field of 12 columns, only the gap of three, so the placeholder
    // starts 12 columns further left than on the blank entries above.
    EXPECT_EQ(text_at(6, 21, 3 + 43), "   " + std::string(ShortPlaceholder));
    EXPECT_EQ(Window.CurrentRow, 1);
    EXPECT_EQ(highlighted_row(), 1);
    // Column 74 is the last of the author field (55 + 20 - 1), so the highlight has to cover the
    // row to its end.
    EXPECT_EQ(attr_at(74, 17), Highlighted);
    EXPECT_EQ(attr_at(6, 18), Normal);
    // the brackets of the image are never touched
    for (int row = 17; row <= 21; ++row) {
        EXPECT_EQ(cell_at(1, row).character, '[');
        EXPECT_EQ(cell_at(80, row).character, ']');
    }
    EXPECT_EQ(Screen.CurrentAttribute, Normal);
}

TEST_F(ListWindowTest, ControlBytesOfARecordShowAsGlyphsInTheirPlace)
{
    // a carriage return, line feed, backspace and bell, in both directions of a move
    const std::string title = "Bad\rtitle\nhere\a";
    const std::string author = "Au\b\bthor";
    write_release("CTL.NFO", title, author);
    write_release("OK.NFO", "Fine", "Someone");
    build_catalogue();
    show_image(ListScreen);
    show_list_window();
    // Moving down and up again draws the first row both without and with the highlight, so the
    // control bytes go through both ways of drawing.
    move_selection_down();
    move_selection_up();
    // The fields add up to 15 + 32 + 2 + 20 = 69 columns. Each control byte counts as one column
    // like any other character.
    const std::string row = "CTL.NFO        " + title + std::string(32 - title.size(), ' ') + "  " + author +
                            std::string(20 - author.size(), ' ');
    EXPECT_EQ(text_at(6, 17, 69), row);
    EXPECT_EQ(text_at(6, 18, 15 + 4), "OK.NFO         Fine");
    for (int row_number = 17; row_number <= 21; ++row_number) {
        EXPECT_EQ(cell_at(1, row_number).character, '[');
        EXPECT_EQ(cell_at(80, row_number).character, ']');
    }
    EXPECT_EQ(highlighted_row(), 1);
    // A bell byte that was acted on instead of drawn would have sounded a tone.
    EXPECT_TRUE(console.tones().empty());
}

TEST_F(ListWindowTest, MovesScrollByOneEntryAndDrawOnlyWhatTheyMust)
{
    const std::string down = "down", up = "up";
    struct Case {
        const char* name;
        int files;
        std::vector<std::string> before; // moves made first, not counted
        std::string move;
        int row, offset, opens;
    };
    // Drawing the row of a file opens it once, so opens stand for rows drawn; seven is more than
    // the window has, as some rows are drawn twice. For the fourth case, four moves down reach row
    // 5 and the fifth scrolls to offset 1; the move up then only goes to row 4. In the last case
    // one file and two blank entries make three, so the third is the end.
    const std::vector<Case> cases = {
        {"down inside the window draws two rows", 8, {}, down, 2, 0, 2},
        {"up inside the window draws two rows", 8, {down, down}, up, 2, 0, 2},
        {"down on row 5 scrolls when an entry follows", 8, {down, down, down, down}, down, 5, 1, 7},
        {"up on row 1 scrolls back", 8, {down, down, down, down, down}, up, 4, 1, 2},
        {"up on row 1 with an offset scrolls back", 8, {down, down, down, down, down, up, up, up, up}, up, 1, 0, 7},
        {"up on entry 1 redraws the window in place", 8, {}, up, 1, 0, 7},
        // 8 files and the two blank entries make 10; the last is a blank one
        {"down on the last entry changes nothing", 8, std::vector<std::string>(9, down), down, 5, 5, 0},
        {"with three entries down stops at the third", 1, {down, down}, down, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        make_release(c.files);
        for (const std::string& move : c.before) move == down ? move_selection_down() : move_selection_up();
        const TextPage before = Screen.Page;
        // Started only now, so that the opens of the set-up and of the earlier moves are not
        // counted.
        OpenWatch watch;
        c.move == down ? move_selection_down() : move_selection_up();
        EXPECT_EQ(Window.CurrentRow, c.row);
        EXPECT_EQ(Window.WindowOffset, c.offset);
        EXPECT_EQ(watch.count(), c.opens);
        EXPECT_EQ(highlighted_row(), c.row);
        // A move that opened no file must also have left the page alone, colours included.
        if (c.opens == 0) {
            EXPECT_TRUE(Screen.Page == before);
        }
    }
}

TEST_F(ListWindowTest, ScrolledWindowShowsTheFollowingEntries)
{
    make_release(8);
    // Four moves reach row 5 and two more scroll, giving offset 2: the rows show entries 3 to 7.
    for (int i = 0; i < 6; ++i) move_selection_down();
    EXPECT_EQ(CurrentEntry(), 7);
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(shown_name(row), "F0" + std::to_string(row + 2) + ".NFO     ");
    EXPECT_EQ(text_at(21, 21, 7), "Title 7");
}

TEST_F(ListWindowTest, WidePlaceholderLeavesNothingOfTheRowBefore)
{
    // rows of files with records scroll into rows that showed files without, and back
    make_release(7, {1, 3, 5, 7});
    // The way down ends on entry 7 at offset 2. Of the six moves up, four climb to row 1 and two
    // scroll back to offset 0. Files with and without records alternate, so each scroll by one
    // entry puts the other kind into a row.
    for (int i = 0; i < 6; ++i) move_selection_down();
    move_selection_up();
    for (int i = 0; i < 5; ++i) move_selection_up();
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const bool has_record = row % 2 == 0;
        const std::string n = std::to_string(row);
        // Both forms must fill all 69 columns. After the 15 of the name the placeholder has 54 to
        // cover, or the end of an earlier title or author would stay visible.
        const std::string expected = has_record
            ? "F0" + n + ".NFO        Title " + n + std::string(25, ' ') + "  Author " + n + std::string(12, ' ')
            : "F0" + n + ".NFO        " + std::string(WidePlaceholder);
        EXPECT_EQ(text_at(6, 16 + row, 69), expected);
    }
}

TEST_F(ListWindowTest, RestoreRebuildsTheSameWindow)
{
    make_release(8);
    for (int i = 0; i < 6; ++i) move_selection_down();
    move_selection_up(); // entry 6 on row 4, offset 2
    const TextPage shown = Screen.Page;
    set_text_colour(3);
    clear_screen(); // what the file viewer leaves
    OpenWatch watch;
    restore_list_screen();
    // One open for each of the five rows and one more, as the highlighted row is drawn a second
    // time.
    EXPECT_EQ(watch.count(), 6);
    EXPECT_EQ(Window.CurrentRow, 4);
    EXPECT_EQ(Window.WindowOffset, 2);
    EXPECT_EQ(highlighted_row(), 4);
    // Only rows 1 to 21 are compared, the part that the image and the window draw, and only their
    // characters; the highlight has its own check above.
    for (int cell = 0; cell < 21 * ScreenColumns; ++cell)
        ASSERT_EQ(Screen.Page[cell].character, shown[cell].character) << "row " << cell / 80 + 1;
    EXPECT_EQ(Screen.CurrentAttribute, Normal);
}

TEST_F(ListWindowTest, ComposedListScreen)
{
    write_release("ZOL95.NFO", "Zol 1995 release notes", "Ember Wren");
    // The length is given because a plain literal would end at the first zero byte; the record
    // then holds real zeros inside the title field.
    write_release("nightjar.ans", std::string("Nightjar\0\0\0", 11), "Quill");
    write_file("TAPEDECK.ANS", "no record");
    // The title has 36 characters, so the record keeps 35 and the window has room for 32. The
    // author fills its 20 columns exactly, with no padding.
    write_release("COLDWIRE.LIT", "A title longer than thirty-two chars", "Twenty-char author..");
    build_catalogue();
    show_image(ListScreen);
    show_list_window();
    move_selection_down();
    TickerState ticker{};
    // The key fixes the step at which the ticker stops, so its row is the same on every run and
    // can be part of the golden screen.
    type_keys("k", console.now_ms() + 1000); // the comet mid-way through its first sweep
    run_ticker(ticker);
    expect_golden_screen("list_window", Screen.Page);
}

} // namespace
