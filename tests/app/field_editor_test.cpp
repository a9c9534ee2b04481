// The field editor: what is typed is stored while there is room and drawn light grey
// over the dots, Backspace brings a dot back, the cursor stands where the next
// character goes, control bytes show as glyphs, and Escape returns at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_reset.h"
#include "app_state.h"
#include "field_editor.h"
#include "key_strings.h"
#include "screen_test.h"

namespace {

using Keys::Left;
using Keys::Up;

class FieldEditorTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        reset_app_state();
    }
    // A field on row 5 from column 10, its placeholder drawn as a page would.
    void place_field(int width)
    {
        App.FieldColumn = 10;
        App.FieldRow = 5;
        App.FieldWidth = width;
        // The brackets lie outside the width: for width 5 they stand in columns 9 and 15, around
        // dots in columns 10 to 14.
        for (int i = -1; i <= width; ++i)
            cell_at(10 + i, 5) = TextCell{static_cast<std::uint8_t>(i < 0 ? '[' : i == width ? ']' : '.'), 0x08};
    }
    static std::string field_text() { return std::string(App.FieldText.view()); }
};

TEST_F(FieldEditorTest, StoresWhatIsTypedWhileThereIsRoom)
{
    struct Case {
        const char* name;
        int width;
        std::string keys;
        std::string text;
        bool escape;
    };
    // Enter, Escape and the scan byte of an arrow are stored like letters, only while there is
    // room. With width 1 the 0 of Up fills the field, so its scan byte and the 13 are both
    // dropped.
    const std::vector<Case> cases = {
        {"Enter on a full field stores no 13", 2, "AB\r", "AB", false},
        {"a shorter answer carries the 13 of Enter", 2, "A\r", "A\r", false},
        {"Enter alone is the single 13", 1, "\r", "\r", false},
        {"a byte past the width is dropped", 3, "ABCD\r", "ABC", false},
        {"Backspace takes the last character back", 5, "ABC\bX\r", "ABX\r", false},
        {"Backspace on an empty field", 3, "\b\r", "\r", false},
        {"an arrow stores 0 and its scan byte", 4, Up + "\r", Up + "\r", false},
        {"one free place keeps only the 0", 1, Up + "\r", std::string(1, '\0'), false},
        {"Escape with room stores 27", 5, "A\x1b", "A\x1b", true},
        {"Escape on a full field ends it all the same", 1, "A\x1b", "A", true},
        {"a capital H is a letter like any other", 3, "H\r", "H\r", false},
        {"code page 437 bytes as typed", 3, "\x82\r", "\x82\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_app_state();
        place_field(c.width);
        type_keys(c.keys);
        edit_field();
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_EQ(field_text(), c.text);
        // Escape sets the enter flag as well, so only the escape flag tells the two endings apart.
        EXPECT_EQ(App.KeyFlags.enter, 1);
        EXPECT_EQ(App.KeyFlags.escape, c.escape ? 1 : 0);
        // the arrow flags of an H or a scan byte are cleared by the next key
        EXPECT_EQ(App.KeyFlags.up + App.KeyFlags.down + App.KeyFlags.left + App.KeyFlags.right, 0);
    }
}

TEST_F(FieldEditorTest, TypedTextIsLightGreyAndBackspaceRestoresADarkDot)
{
    place_field(5);
    type_keys("ABC\b");
    type_keys("\r");
    edit_field();
    EXPECT_EQ(text_at(9, 5, 7), "[AB...]");
    EXPECT_EQ(attr_at(10, 5), 7);
    EXPECT_EQ(attr_at(11, 5), 7);
    EXPECT_EQ(attr_at(12, 5), 8); // the dot put back under the C
    // the stored 13 moved the cursor to column 1 and changed no cell
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(cursor_row(), 5);
}

TEST_F(FieldEditorTest, CursorStandsWhereTheNextCharacterGoes)
{
    place_field(5);
    type_keys("ABC\b");
    // Three letters move the cursor from column 10 to 13 and the Backspace takes it back to 12,
    // where the dot is again.
    EXPECT_THROW(edit_field(), ScriptExhausted); // still waiting after the Backspace
    EXPECT_EQ(console.last_frame().cursor_column, 12);
    EXPECT_EQ(cell_at(12, 5).character, '.');

    reset_app_state();
    place_field(5);
    type_keys("\b");
    EXPECT_THROW(edit_field(), ScriptExhausted);
    EXPECT_EQ(console.last_frame().cursor_column, 10); // an empty field: the first dot again
    EXPECT_EQ(text_at(9, 5, 7), "[.....]");
    EXPECT_EQ(attr_at(10, 5), 8);
}

TEST_F(FieldEditorTest, ControlBytesShowAsTheirGlyphs)
{
    place_field(5);
    // The arrow takes two cells, its 0 in column 11 and its scan byte, the letter K, in column 12,
    // so the 27 of Escape lands in column 13.
    type_keys("A" + Left + "\x1b");
    edit_field();
    EXPECT_EQ(field_text(), "A" + Left + "\x1b");
    EXPECT_EQ(cell_at(11, 5).character, 0);  // the 0 of the arrow: a blank cell
    EXPECT_EQ(cell_at(12, 5).character, 'K');
    EXPECT_EQ(cell_at(13, 5).character, 27);
    EXPECT_EQ(attr_at(13, 5), 7);
}

TEST_F(FieldEditorTest, ReturnsAtOnceWhileEscapeIsSet)
{
    place_field(5);
    App.FieldText.assign("kept");
    // With the flag already set, edit_field must not read a key, clear another flag or touch the
    // text. Both queued keys therefore remain and up stays 1.
    App.KeyFlags.escape = 1;
    App.KeyFlags.up = 1;
    type_keys("X\r");
    const TextPage before = Screen.Page;
    edit_field();
    EXPECT_EQ(console.keys_left(), 2u);
    EXPECT_EQ(field_text(), "kept");
    EXPECT_EQ(App.KeyFlags.up, 1);
    EXPECT_EQ(App.KeyFlags.enter, 0);
    EXPECT_EQ(Screen.Page, before);
}

} // namespace
