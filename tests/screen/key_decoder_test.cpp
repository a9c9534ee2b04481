// The terminal's key decoder over a table of byte sequences: keys and their PC codes,
// the cursor report taken in once, when it decides on a lone Escape, and graphics
// answers never taken as keys.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "key_decoder.h"

namespace {

// One read from the terminal, then how long the line stays quiet after it.
struct Read {
    // A view, so the literal or string it points into must outlive the case. Bytes after a NUL
    // need an explicit length, as in the Ctrl-Space case, because a view made from a plain literal
    // stops at the first NUL.
    std::string_view bytes;
    int quiet_ms = 0;
};

struct Case {
    std::string_view name;
    std::vector<Read> reads;
    // The keys as read_key gives them: an extended key is 0 and its scan byte.
    std::string keys;
};

// Builds the expected text of one extended key. The character and number forms are the same:
// ext('H') and ext(72) are both a zero byte and 72, the up arrow.
std::string ext(char scan)
{
    // Made by length, since a string built from a literal "\0" would be empty.
    std::string key(2, '\0');
    key[1] = scan;
    return key;
}

// Runs the reads through one new decoder, so a sequence can continue from one read to the next but
// nothing carries over between cases. The keys are turned into text only at the end, so this
// checks which keys came and in what order, not after which read.
std::string decode(const std::vector<Read>& reads)
{
    KeyDecoder decoder;
    std::deque<Key> keys;
    for (const Read& read : reads) {
        // The cast keeps bytes from 0x80 up positive where char is signed: 0xc3 must arrive as
        // 195, not as a negative number.
        for (char byte : read.bytes) decoder.feed(static_cast<std::uint8_t>(byte), keys);
        // Called after every read, even for a quiet time of 0. A lone Escape shows up in the
        // result only if this call reaches the timeout.
        decoder.idle(read.quiet_ms, keys);
    }
    std::string out;
    for (const Key& key : keys) {
        // Both fields zero mean the break key. This has to be tested before the scan branch, which
        // would otherwise give it as two NUL characters.
        if (key.character == 0 && key.scan == 0)
            out += "<break>";
        else if (key.character == 0)
            out += ext(static_cast<char>(key.scan));
        else
            out += static_cast<char>(key.character);
    }
    return out;
}

TEST(KeyDecoder, TranslatesKeys)
{
    // The scan codes of F1 to F10 run without a gap from 59 to 68.
    const std::string f1_to_f10 = ext(59) + ext(60) + ext(61) + ext(62) + ext(63) + ext(64) + ext(65) + ext(66) +
                                  ext(67) + ext(68);
    // Seventy digits, then A as the final byte. The decoder has to go on swallowing up to that A
    // even when it no longer stores the digits, so that only the b is left as a key.
    const std::string overlong = "\x1b[" + std::string(70, '1') + "Ab"; // past the parameters' room
    // Some literals are split, as in "\x80" "a", because a hex escape takes in every hex digit
    // that follows it. In the wheel cases button 64 is up and 65 down, and 80 is 64 with the 16 of
    // a held Ctrl. X10 reports add 32 to each value, so the backquote (96) is button 64, 'a' (97)
    // is 65 and a space (32) is button 0, which gives no key. The two bytes after the button are
    // coordinates and must not come out as typed letters.
    const std::vector<Case> cases = {
        {"arrows", {{"\x1b[A\x1b[B\x1b[D\x1b[C"}}, ext('H') + ext('P') + ext('K') + ext('M')},
        {"arrows in application mode", {{"\x1bOA\x1bOB\x1bOD\x1bOC"}}, ext('H') + ext('P') + ext('K') + ext('M')},
        {"modifiers give the plain key", {{"\x1b[1;5A\x1b[1;2D\x1b[5;3~\x1b[1;5P"}},
         ext('H') + ext('K') + ext('I') + ext(59)},
        {"page up and down", {{"\x1b[5~\x1b[6~"}}, ext('I') + ext('Q')},
        {"home and end, every form",
         {{"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}},
         ext(71) + ext(79) + ext(71) + ext(79) + ext(71) + ext(79) + ext(71) + ext(79)},
        {"insert and delete", {{"\x1b[2~\x1b[3~"}}, ext(82) + ext(83)},
        {"F1-F10", {{"\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}}, f1_to_f10},
        {"F1-F5 of the VT220 and Linux console", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[[A\x1b[[E"}},
         ext(59) + ext(60) + ext(61) + ext(62) + ext(59) + ext(63)},
        {"shift tab", {{"\x1b[Z"}}, ext(15)},
        {"enter, tab, both backspaces", {{"\r\t\x7f\x08"}}, "\r\t\b\b"},
        {"keypad enter", {{"\x1bOM"}}, "\r"},
        {"control keys are their bytes", {{"\x01\x13\x1a"}}, "\x01\x13\x1a"},
        {"Ctrl-C is the break key", {{"a\x03"}}, "a<break>"},
        {"Ctrl-Space is dropped", {{std::string_view("\0x", 2)}}, "x"},
        {"printable ASCII", {{"Hi P!"}}, "Hi P!"},
        {"unknown and private sequences are dropped", {{"\x1b[99~\x1b[?1;2c\x1b[200~x"}}, "x"},
        {"an overlong sequence is dropped whole", {{overlong}}, "b"},
        {"a control byte cuts a sequence off", {{"\x1b[1\r"}}, "\r"},
        {"a wheel notch is three arrows (SGR reports)", {{"\x1b[<64;10;5M\x1b[<65;1;1M\x1b[<80;3;3M"}},
         ext('H') + ext('H') + ext('H') + ext('P') + ext('P') + ext('P') + ext('H') + ext('H') + ext('H')},
        {"mouse buttons and releases are no keys", {{"\x1b[<0;3;4M\x1b[<0;3;4m\x1b[<64;3;4m" "x"}}, "x"},
        {"X10 mouse reports, whatever their bytes", {{"\x1b[M`nq\x1b[Ma!!\x1b[M #$" "y"}},
         ext('H') + ext('H') + ext('H') + ext('P') + ext('P') + ext('P') + "y"},

        {"lone Escape after the timeout", {{"\x1b", EscapeTimeoutMs}}, "\x1b"},
        {"Escape waits while the line is quiet for less", {{"\x1b", EscapeTimeoutMs - 1}}, ""},
        {"Escape then a sequence split across reads", {{"\x1b", 10}, {"[", 10}, {"B", 0}}, ext('P')},
        {"Escape quickly followed by a key", {{"\x1bx"}}, "\x1bx"},
        {"Escape quickly followed by an arrow", {{"\x1b\x1b[A"}}, std::string("\x1b").append(ext('H'))},
        {"two Escapes", {{"\x1b\x1b", EscapeTimeoutMs}}, "\x1b\x1b"},
        {"Escape and [ typed apart", {{"\x1b[", EscapeTimeoutMs}, {"A"}}, "\x1b[A"},
        {"Escape and O typed apart", {{"\x1bO", EscapeTimeoutMs}, {"A"}}, "\x1bOA"},
        {"a sequence cut off by the timeout is dropped", {{"\x1b[1;", EscapeTimeoutMs}, {"x"}}, "x"},

        {"UTF-8 that code page 437 holds", {{"\xc3\xa9\xc3\x9f\xc2\xb5\xe2\x96\x91\xc2\xa0"}},
         "\x82\xe1\xe6\xb0\xff"},
        {"UTF-8 split across reads", {{"\xe2", 5}, {"\x94", 5}, {"\x80"}}, "\xc4"},
        {"characters code page 437 lacks are ignored", {{"a\xe2\x82\xac\xf0\x9f\x98\x80z"}}, "az"},
        {"invalid UTF-8 is ignored",
         {{"\x80" "a" "\xc0\xaf" "b" "\xc3" "c" "\xed\xa0\x80" "d" "\xe0\x80\xa0" "e" "\xf5\x80\x80\x80" "f" "\xff"}},
         "abcdef"},
        {"a cut-off character is dropped on the timeout", {{"\xc3", EscapeTimeoutMs}, {"\xa9"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.reads), c.keys);
    }
}

// The answer to the cursor position query that starts a program: taken in, never a
// key (it reads as a modified F3), however the reads split it; keys around it are kept.
TEST(KeyDecoder, TakesTheCursorReportInOnce)
{
    // Row and column are what the decoder should have stored, 0 and 0 when nothing counted as an
    // answer. The keys are what is left once the answer is taken out.
    const struct {
        std::string_view name;
        std::vector<Read> reads;
        std::string keys;
        int row;
        int column;
    } cases[] = {
        {"the answer alone", {{"\x1b[12;1R"}}, "", 12, 1},
        {"split over reads, keys before and after", {{"ab\x1b", 5}, {"[4", 5}, {"0;7", 5}, {"R\x1b[Acd"}},
         "ab" + ext('H') + "cd", 40, 7},
        {"only the first answer: a second is the key it looks like", {{"\x1b[3;1R\x1b[1;2R"}}, ext(61), 3, 1},
        {"not an answer: one number", {{"\x1b[5R"}}, ext(61), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new decoder for each case, because the first answer uses up the expectation.
        KeyDecoder decoder;
        // Has to come before the first byte: without it the same bytes are a modified F3, as the
        // last check of this test shows.
        decoder.expect_cursor_report();
        std::deque<Key> keys;
        for (const Read& read : c.reads) {
            for (char byte : read.bytes) decoder.feed(static_cast<std::uint8_t>(byte), keys);
            // The quiet times of 5 ms stay below the Escape timeout, so a half-read answer is
            // kept: "[4", "0;7" and "R" join up to row 40, column 7.
            decoder.idle(read.quiet_ms, keys);
        }
        std::string out;
        for (const Key& key : keys)
            out += key.character != 0 ? std::string(1, static_cast<char>(key.character))
                                      : ext(static_cast<char>(key.scan));
        EXPECT_EQ(out, c.keys);
        // A report with a single number, as in ESC [5R, must leave both at 0 and come out as F3
        // instead.
        EXPECT_EQ(decoder.reported_row(), c.row);
        EXPECT_EQ(decoder.reported_column(), c.column);
    }
    EXPECT_EQ(decode({{"\x1b[12;1R"}}), ext(61)); // not awaited: the modified F3 it is
}

// Follows one Escape through its states: nothing pending, waiting for the timeout, then decided
// and nothing pending again.
TEST(KeyDecoder, SaysWhenItWillDecide)
{
    KeyDecoder decoder;
    std::deque<Key> keys;
    // -1 stands for no decision pending.
    EXPECT_EQ(decoder.decision_ms(), -1);
    decoder.feed(0x1b, keys);
    // No quiet time has been counted yet, so the whole timeout remains.
    EXPECT_EQ(decoder.decision_ms(), EscapeTimeoutMs);
    // Bounds the delay a user sees after pressing Escape alone.
    EXPECT_LE(EscapeTimeoutMs, 100);
    // A quiet time of exactly the timeout is enough; the table above checks that one millisecond
    // less is not.
    decoder.idle(EscapeTimeoutMs, keys);
    EXPECT_EQ(decoder.decision_ms(), -1);
    // ASSERT rather than EXPECT, as keys[0] on an empty deque would be undefined behaviour.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].character, 27);
}

} // namespace

TEST(KeyDecoder, TakesGraphicsAnswersNeverAsKeys)
{
    struct Answer {
        std::string_view name;
        std::string_view bytes;
        // In these cases done turns true with the attributes report, ESC [? up to c, which comes
        // last. Sixel follows from a 4 among its numbers: 62;4 has it, 62;22 does not.
        bool done, kitty, sixel;
        // The report gives height before width: 6;20;10 is a cell 10 wide and 20 high. Both stay 0
        // when no size was reported.
        int cell_width, cell_height;
        std::string keys;
    };
    const Answer answers[] = {
        {"kitty: its answer, the cell size, the attributes", "a\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c" "b", true,
         true, false, 10, 20, "ab"},
        {"xterm -ti vt340: sixels among long attributes", "\x1b[6;16;8t\x1b[?63;1;2;4;6;9;15;16;22;28c", true, false,
         true, 8, 16, ""},
        {"an error answer to the query", "\x1b_Gi=31;ENOENT:no such file\x1b\\\x1b[?62;4c", true, false, true, 0, 0, ""},
        {"strings ended by BEL, an OSC and a DCS", "\x1b]11;rgb:0/0/0\x07\x1bP1$r0m\x1b\\x\x1b[?1;2c", true, false, false,
         0, 0, "x"},
        {"no answer yet", "q\x1b[A", false, false, false, 0, 0, "q" + ext('H')},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        KeyDecoder decoder;
        std::deque<Key> keys;
        decoder.expect_graphics_answers();
        // No idle() call here: the answers have to be recognised from their bytes alone, without
        // help from the timeout.
        for (const char byte : answer.bytes) decoder.feed(static_cast<std::uint8_t>(byte), keys);
        std::string typed;
        for (const Key& key : keys) typed += key.character != 0 ? std::string(1, static_cast<char>(key.character)) : ext(static_cast<char>(key.scan));
        EXPECT_EQ(typed, answer.keys);
        const GraphicsAnswers& got = decoder.graphics_answers();
        // False only in the case without an answer, whose arrow key must still come through while
        // the decoder is waiting.
        EXPECT_EQ(got.done, answer.done);
        EXPECT_EQ(got.kitty, answer.kitty);
        EXPECT_EQ(got.sixel, answer.sixel);
        EXPECT_EQ(got.cell_width, answer.cell_width);
        EXPECT_EQ(got.cell_height, answer.cell_height);
    }
    // Unasked, ESC _ is Alt and a key, as ever.
    EXPECT_EQ(decode({{"\x1b_"}}), "\x1b_");
}
