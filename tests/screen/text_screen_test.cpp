// The text screen on the memory console: cells, wrapping and scrolling, control
// characters, colours and clears, extended keys, the line reader and its copy keys,
// Ctrl-Break, virtual waits, the DAC's colours and the runtime error's end.
#include <gtest/gtest.h>

#include "key_strings.h"
#include "screen_test.h"

namespace {

using TextScreenTest = ScreenTest;

TEST_F(TextScreenTest, StartsOnNormalAttribute)
{
    // Attribute 7 is colour 7 in the low bits over background 0, the value other tests expect in
    // cells they have not recoloured.
    EXPECT_EQ(Screen.NormalAttribute, 7);
    EXPECT_EQ(Screen.CurrentAttribute, 7);
}

TEST_F(TextScreenTest, GotoCellIgnoresCellsOffThePage)
{
    // Columns run from 1 to 80 and rows from 1 to 25. Each of the next three calls breaks one
    // limit, so the cursor must stay at 10, 5.
    goto_cell(10, 5);
    goto_cell(81, 5);
    goto_cell(10, 0);
    goto_cell(0, 26);
    EXPECT_EQ(cursor_column(), 10);
    EXPECT_EQ(cursor_row(), 5);
}

TEST_F(TextScreenTest, WriteTextWrapsAndScrolls)
{
    // A character written in column 80 wraps at once: x stays in row 22 and the cursor moves to
    // column 1 of row 23.
    goto_cell(80, 22);
    write_text("x");
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(cursor_row(), 23);
    EXPECT_EQ(text_at(80, 22, 1), "x");

    goto_cell(1, 1);
    write_text("top");
    // A colour other than 7 shows which attribute the scrolled-in row takes.
    set_text_colour(4);
    goto_cell(80, 25);
    // Wrapping from the last cell scrolls the page up one row, so y ends in row 24, x moves from
    // row 22 to 21 and "top" is lost from row 1.
    write_text("y");
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(cursor_row(), 25);
    EXPECT_EQ(text_at(80, 24, 1), "y");
    EXPECT_EQ(text_at(80, 21, 1), "x");
    EXPECT_NE(text_at(1, 1, 3), "top");
    EXPECT_EQ(attr_at(1, 25), 4); // the new row is blank in CurrentAttribute
}

TEST_F(TextScreenTest, WriteTextControlCharacters)
{
    goto_cell(5, 3);
    // Two letters from column 5 put the cursor in column 7, and the backspace takes it to 6.
    write_text(std::string_view("ab\x08"));
    EXPECT_EQ(cursor_column(), 6);
    write_text(std::string_view("\r"));
    EXPECT_EQ(cursor_column(), 1);
    // A backspace in column 1 neither moves left nor climbs to the row above.
    write_text(std::string_view("\x08"));
    EXPECT_EQ(cursor_column(), 1);
    write_text(std::string_view("\n"));
    EXPECT_EQ(cursor_row(), 4);
    // One bell is two tones starting 100 ms apart, and it leaves the cursor where it was.
    write_text(std::string_view("\x07"));
    ASSERT_EQ(console.tones().size(), 2u);
    EXPECT_EQ(console.tones()[0].frequency_hz, 440);
    EXPECT_EQ(console.tones()[1].time_ms - console.tones()[0].time_ms, 100u);
    EXPECT_EQ(cursor_column(), 1);
    write_line("z");
    EXPECT_EQ(cursor_row(), 5);
    EXPECT_EQ(text_at(1, 4, 1), "z");
}

// Pasted bells stored in a field are written again with the field after every key.
TEST_F(TextScreenTest, BurstOfBellsInOneWriteSoundsOnce)
{
    goto_cell(5, 3);
    // The literal is split because b is a hex digit and would otherwise join the escape before it.
    write_text(std::string_view("a\x07\x07" "b\x07"));
    write_text(std::string(19, '\x07'));
    // Three bells in the first write and 19 in the second give two tones each, four in all, and
    // take 200 ms together.
    ASSERT_EQ(console.tones().size(), 4u);
    EXPECT_EQ(console.tones()[1].time_ms - console.tones()[0].time_ms, 100u);
    EXPECT_EQ(console.tones()[3].time_ms - console.tones()[2].time_ms, 100u);
    EXPECT_EQ(console.now_ms(), 200u);
    EXPECT_EQ(text_at(5, 3, 2), "ab");
    write_text(std::uint8_t{7}); // a single bell sounds as before
    EXPECT_EQ(console.tones().size(), 6u);
}

TEST_F(TextScreenTest, ColoursAndClears)
{
    set_text_background(7);
    set_text_colour(1);
    EXPECT_EQ(Screen.CurrentAttribute, 0x71);
    set_text_colour(15);
    EXPECT_EQ(Screen.CurrentAttribute, 0x7F);
    // The blink bit 0x80, background 0x70 and colour 0x0C make 0xFC. A new background of 2 then
    // replaces only the middle bits, giving 0xAC with blink and colour kept.
    set_text_colour(0x1C); // bits 4-7 set: colour 12 blinking
    EXPECT_EQ(Screen.CurrentAttribute, 0xFC);
    set_text_background(2);
    EXPECT_EQ(Screen.CurrentAttribute, 0xAC);
    restore_normal_attribute();
    EXPECT_EQ(Screen.CurrentAttribute, 7);

    set_text_colour(4);
    goto_cell(70, 9);
    // The clear runs from the cursor's own cell through column 80 in the current attribute, and
    // does not move the cursor.
    clear_to_line_end();
    EXPECT_EQ(attr_at(69, 9), 7);
    EXPECT_EQ(attr_at(70, 9), 4);
    EXPECT_EQ(attr_at(80, 9), 4);
    EXPECT_EQ(cursor_column(), 70);
    clear_screen();
    EXPECT_EQ(attr_at(1, 1), 4);
    EXPECT_EQ(cursor_row(), 1);
}

TEST_F(TextScreenTest, ExtendedKeysComeAsTwoBytes)
{
    type_keys(Keys::Up + "a");
    EXPECT_TRUE(key_waiting());
    // An extended key arrives as 0 and then its scan byte, which for Up is 'H'. A caller that sees
    // 0 must read again, or the scan byte passes for a typed letter.
    EXPECT_EQ(read_key(), 0);
    EXPECT_TRUE(key_waiting()); // the pending scan byte
    EXPECT_EQ(read_key(), 'H');
    EXPECT_EQ(read_key(), 'a');
    EXPECT_FALSE(key_waiting());
}

TEST_F(TextScreenTest, ReadLineEditsAndEchoes)
{
    struct Case {
        const char* name;
        std::string keys;
        std::string line;
        std::string echoed; // row 1 from column 1
    };
    // In the second case 0x08 removes d and 0x13 removes c, so x makes "abx".
    const std::vector<Case> cases = {
        {"plain", "abc\r", "abc", "abc"},
        {"backspace and 19 remove the last", "abcd\x08\x13x\r", "abx", "abx"},
        {"escape and 1 remove all", "abc\x1bxy\x01z\r", "z", "z"},
        {"control bytes and the 0 of a key are ignored, its scan byte is taken",
         "a\x02" + Keys::Up + "b\r", "aHb", "aHb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting the screen puts each case's echo back in row 1.
        start_text_screen(console);
        type_keys(c.keys);
        const auto line = read_line();
        EXPECT_EQ(std::string(line.view()), c.line);
        // The extra cell must be blank, which shows that a removed character is also wiped from
        // the screen: the d of "abcd" would otherwise follow "abx".
        EXPECT_EQ(text_at(1, 1, static_cast<int>(c.echoed.size()) + 1), c.echoed + " ");
        EXPECT_EQ(cursor_column(), 1);
        EXPECT_EQ(cursor_row(), 2);
    }
}

TEST_F(TextScreenTest, ReadLineCopyKeysTakeThePreviousLine)
{
    // Each 0x04 copies one character of the previous line, here a and b. The typed X takes the
    // place of c, and 0x06 copies the rest, "def".
    type_keys("abcdef\r\x04\x04X\x06\r");
    read_line();
    EXPECT_EQ(std::string(read_line().view()), "abXdef");
    EXPECT_EQ(text_at(1, 2, 6), "abXdef");
}

TEST_F(TextScreenTest, ReadLineHoldsAtMost126)
{
    // The last four of the 130 letters are dropped, yet the carriage return still ends the line.
    type_keys(std::string(130, 'q') + "\r");
    EXPECT_EQ(read_line().size(), 126);
}

TEST_F(TextScreenTest, BreakWritesCaretCAndEndsWith255)
{
    // A key queued before the break is still delivered; the break takes effect at the write that
    // follows.
    type_keys("a");
    console.press_break();
    EXPECT_EQ(read_key(), 'a');
    goto_cell(3, 7);
    try {
        write_text("never");
        FAIL() << "the break did not end the program";
    } catch (const ProgramHalted& halted) {
        EXPECT_EQ(halted.exit_code, 255);
    }
    // Five cells are read, the length of "never", to show that none of its letters came out before
    // the halt.
    EXPECT_EQ(text_at(3, 7, 5), "^C   ");
    EXPECT_EQ(cursor_row(), 8);
}

TEST_F(TextScreenTest, WaitsAdvanceVirtualTimeAndPresent)
{
    write_text("hi");
    wait_ms(2000);
    wait_ms(0);
    EXPECT_EQ(console.now_ms(), 2000u);
    // The zero wait adds neither time nor a second frame.
    ASSERT_EQ(console.frames().size(), 1u);
    EXPECT_EQ(console.last_frame().page[0].character, 'h');
}

TEST_F(TextScreenTest, DacBlockRecoloursWithoutTouchingCells)
{
    write_text("x");
    const TextPage before = Screen.Page;
    Palette saved{};
    read_dac_block(saved);
    write_dac_block(Palette{});
    // The wait presents a frame, and the registers are checked on that frame.
    wait_ms(1);
    EXPECT_EQ(console.last_frame().registers, Palette{});
    EXPECT_EQ(Screen.Page, before);
    write_dac_block(saved);
    wait_ms(1);
    EXPECT_EQ(console.last_frame().registers, vga_default_palette());
}

TEST_F(TextScreenTest, RuntimeErrorEndsWithItsNumber)
{
    try {
        // The error number serves as the exit code and also appears in the message.
        runtime_error_exit(101);
        FAIL();
    } catch (const ProgramHalted& halted) {
        EXPECT_EQ(halted.exit_code, 101);
        EXPECT_EQ(halted.message, "Runtime error 101");
    }
}

} // namespace
