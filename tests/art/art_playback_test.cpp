// Baud-rate playback on the virtual clock: a file drawn ten bits a byte at its rate
// (2400 baud: 240 bytes a second), the states on the way, the rate doubled and halved
// as it plays, any other key ending it, an animation drawn over itself frame by frame,
// the last screen equal to the canvas's, B playing again, and the formats it is not for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_load.h"
#include "art_playback.h"
#include "art_view.h"
#include "key_strings.h"
#include "viewer_test.h"

namespace {

class ArtPlaybackTest : public ViewerTest {
protected:
    void TearDown() override
    {
        ArtPlayback = ArtPlaybackState{};
        ViewerTest::TearDown();
    }
};

// 30 lines of 80 bytes: a colour, 73 letters and a line end; 2,400 bytes in all. The
// screen scrolls five lines before the end.
std::string thirty_lines()
{
    std::string text;
    for (int line = 0; line < 30; ++line)
        text += "\x1b[3" + std::to_string(1 + line % 7) + "m" + std::string(73, static_cast<char>('A' + line % 26)) +
                "\r\n";
    return text;
}

std::string row_of(const PresentedFrame& frame, int row)
{
    std::string text;
    for (int column = 0; column < 80; ++column) text += static_cast<char>(frame.page[(row - 1) * 80 + column].character);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The first frame presented at or after the time (of those from the index on).
const PresentedFrame& frame_at(const std::vector<PresentedFrame>& frames, std::uint32_t ms, std::size_t from = 0)
{
    for (std::size_t i = from; i < frames.size(); ++i)
        if (frames[i].time_ms >= ms) return frames[i];
    return frames.back();
}

// The letters of the page's rows one after the other: the bytes drawn so far, less the
// colours and line ends.
std::size_t letters_drawn(const PresentedFrame& frame)
{
    std::size_t letters = 0;
    for (int row = 1; row <= 24; ++row) letters += row_of(frame, row).size();
    return letters;
}

} // namespace

TEST_F(ArtPlaybackTest, A2400ByteFileTakesTenSecondsAt2400Baud)
{
    const std::string text = thirty_lines();
    ASSERT_EQ(text.size(), 2400u);
    write_file("lines.ans", text);
    ArtPlayback = ArtPlaybackState{2400, true};
    type_keys("x", 12000); // the last screen stays until a key
    type_keys("q", 12000);
    view_art_files({"lines.ans"});
    const std::vector<PresentedFrame>& frames = console.frames();

    // 2.5 s: 600 bytes, seven lines and 35 letters of the eighth (after its colour).
    const PresentedFrame& quarter = frame_at(frames, 2500);
    EXPECT_EQ(quarter.time_ms, 2500u);
    EXPECT_EQ(row_of(quarter, 7), std::string(73, 'G'));
    EXPECT_EQ(row_of(quarter, 8), std::string(35, 'H'));
    EXPECT_EQ(row_of(quarter, 9), "");
    EXPECT_NE(row_of(quarter, 25).find("playing at 2400 baud, 25%"), std::string::npos) << row_of(quarter, 25);
    // 5 s: 1,200 bytes, fifteen lines.
    const PresentedFrame& half = frame_at(frames, 5000);
    EXPECT_EQ(letters_drawn(half), 15u * 73);
    EXPECT_EQ(row_of(half, 16), "");
    // Not done before 10 s; done at 10 s, the screen scrolled as a BBS caller's did.
    EXPECT_EQ(row_of(frame_at(frames, 9980), 25).find("played"), std::string::npos);
    const PresentedFrame& end = frame_at(frames, 10000);
    EXPECT_EQ(end.time_ms, 10000u);
    EXPECT_NE(row_of(end, 25).find("played at 2400 baud"), std::string::npos);
    // The last screen is the canvas's last rows, as the art view draws them: lines 7 to
    // 30 and the cursor's blank row, of which the 24-row window shows the last 24 (it
    // follows the cursor below the status line).
    ArtPiece piece;
    read_art_bytes(text, piece);
    ASSERT_EQ(piece.Canvas.Rows, 30);
    for (int row = 1; row <= 23; ++row)
        for (int column = 1; column <= 80; ++column)
            EXPECT_EQ(end.page[(row - 1) * 80 + column - 1], canvas_cell(piece.Canvas, row + 6, column - 1))
                << row << "," << column;
    EXPECT_EQ(row_of(end, 24), "");
    // On a terminal of 26 rows the whole 25-row screen shows, the status line below it.
    console.set_rows(26);
    ArtPlayback = ArtPlaybackState{2400, true};
    type_keys("x", 24000);
    type_keys("q", 24000);
    const std::size_t first = console.frames().size();
    const std::uint32_t start = console.now_ms();
    view_art_files({"lines.ans"});
    const PresentedFrame& tall = frame_at(console.frames(), start + 10000, first);
    ASSERT_EQ(tall.sized_rows, 26);
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column)
            EXPECT_EQ(tall.sized_page[static_cast<std::size_t>((row - 1) * 80 + column - 1)],
                      canvas_cell(piece.Canvas, row + 5, column - 1))
                << row << "," << column;
    // A key: the whole canvas again, from its top.
    EXPECT_EQ(row_of(frames.back(), 1), std::string(73, 'A'));
    EXPECT_NE(row_of(frames.back(), 25).find("rows 1-24/30"), std::string::npos);
}

TEST_F(ArtPlaybackTest, PlusAndMinusChangeTheRateAnotherKeyEndsIt)
{
    write_file("lines.ans", thirty_lines());
    ArtPlayback = ArtPlaybackState{2400, true};
    type_keys("+", 1000); // 240 bytes by then, 480 a second after
    type_keys("-", 2000); // 720 bytes by then, 240 a second after
    type_keys("x", 3000); // 960 bytes by then: the playback ends, the canvas shows
    type_keys("q", 3000);
    view_art_files({"lines.ans"});
    const std::vector<PresentedFrame>& frames = console.frames();
    EXPECT_EQ(letters_drawn(frame_at(frames, 2000)), 720u / 80 * 73);
    EXPECT_NE(row_of(frame_at(frames, 1500), 25).find("at 4800 baud"), std::string::npos);
    // 2.98 s: 720 bytes and 235 more, eleven lines and 70 letters of the twelfth.
    EXPECT_EQ(letters_drawn(frame_at(frames, 2980)), 11u * 73 + 70);
    EXPECT_EQ(ArtPlayback.Rate, 2400);
    const PresentedFrame& after = frames.back();
    EXPECT_NE(row_of(after, 25).find("lines.ans"), std::string::npos) << "the canvas at once: " << row_of(after, 25);
    EXPECT_EQ(row_of(after, 1), std::string(73, 'A'));

    // The rate stays within 300 and 115200 baud.
    ArtPlayback = ArtPlaybackState{115200, true};
    type_keys("+", 0);
    type_keys("x", 20);
    type_keys("q", 20);
    view_art_files({"lines.ans"});
    EXPECT_EQ(ArtPlayback.Rate, 115200);
    ArtPlayback = ArtPlaybackState{300, true};
    type_keys("--x", 0);
    type_keys("q", 20);
    view_art_files({"lines.ans"});
    EXPECT_EQ(ArtPlayback.Rate, 300);
}

// Art drawn, cleared and drawn again in place: the canvas holds the last frame alone,
// the playback shows each in turn.
TEST_F(ArtPlaybackTest, AnAnimationPlaysFrameByFrame)
{
    const std::string text = "\x1b[2J\x1b[5;10Hframe one\x1b[2J\x1b[5;10Hframe two\x1b[2J\x1b[5;10Hframe three";
    write_file("anim.ans", text);
    ArtPlayback = ArtPlaybackState{300, true}; // 30 bytes a second
    type_keys("x", 10000);
    type_keys("q", 10000);
    view_art_files({"anim.ans"});
    // Row 5 as it was drawn: each frame whole in turn, the page cleared between them.
    std::vector<std::string> whole;
    bool cleared_between = false;
    for (const PresentedFrame& frame : console.frames()) {
        const std::string row = row_of(frame, 5);
        if (row.empty() && !whole.empty()) cleared_between = true;
        for (const std::string name : {"one", "two", "three"})
            if (row == std::string(9, ' ') + "frame " + name && (whole.empty() || whole.back() != row.substr(9)))
                whole.push_back(row.substr(9));
    }
    EXPECT_EQ(whole, (std::vector<std::string>{"frame one", "frame two", "frame three"}));
    EXPECT_TRUE(cleared_between);
    ArtPiece piece;
    read_art_bytes(text, piece);
    ASSERT_EQ(piece.Canvas.Rows, 5);
    std::string last_row;
    for (int column = 0; column < 80; ++column) last_row += static_cast<char>(canvas_cell(piece.Canvas, 4, column).character);
    EXPECT_EQ(last_row.substr(9, 11), "frame three") << "the canvas holds the last frame alone";
}

TEST_F(ArtPlaybackTest, BPlaysAgainAtTheLastRateAndOnlyAnsiText)
{
    write_file("lines.ans", thirty_lines());
    write_file("plain.bin", std::string(160, 'b'));
    type_keys("B");
    type_keys("x", 100); // 14400 baud: 144 bytes in 100 ms
    type_keys(":nB", 200);
    type_keys(Keys::Escape, 300);
    view_art_files({"lines.ans", "plain.bin"});
    const std::vector<PresentedFrame>& frames = console.frames();
    EXPECT_NE(row_of(frame_at(frames, 60), 25).find("playing at 14400 baud"), std::string::npos);
    EXPECT_EQ(row_of(frame_at(frames, 100), 2), std::string(59, 'B')) << "144 bytes: a line and 64 bytes of the next";
    EXPECT_NE(row_of(frames.back(), 25).find("playback is for ANSI and text art"), std::string::npos)
        << row_of(frames.back(), 25);
}
