// Loading art a chunk at a time: the rows a load calls final never change again, a
// stop flag ends reading between chunks, a huge sparse file is cut at the row cap
// after reading a small part of it, and the SAUCE record's hints reach the canvas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <vector>

#include "art_load.h"
#include "temp_directory.h"

namespace {

std::string numbered_lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

std::string row_text(const ArtCanvas& canvas, int row)
{
    std::string text;
    for (int column = 0; column < canvas.Columns; ++column) text += static_cast<char>(canvas_cell(canvas, row, column).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ArtLoad, RowsCalledFinalNeverChangeAgain)
{
    TempDirectory directory;
    const std::string text = numbered_lines(40000); // about 7 chunks
    TempDirectory::write("LONG.ANS", text);
    ArtPiece piece;
    ArtLoad load;
    std::string error;
    ASSERT_TRUE(open_art_load("LONG.ANS", piece, load, error)) << error;
    std::vector<std::pair<int, std::string>> seen; // final rows after each chunk, and the last of them
    while (load_art_chunk(load)) {
        const int final_rows = art_rows_final(load);
        ASSERT_GT(final_rows, 0);
        if (!seen.empty()) {
            ASSERT_GE(final_rows, seen.back().first);
        }
        seen.emplace_back(final_rows, row_text(piece.Canvas, final_rows - 1));
    }
    finish_art_load(load);
    ASSERT_GE(seen.size(), 5u);
    EXPECT_LT(seen.front().first, 40000) << "the first chunk is not the whole file";
    EXPECT_EQ(piece.Canvas.Rows, 40000);
    for (const auto& [rows, last] : seen) EXPECT_EQ(row_text(piece.Canvas, rows - 1), last) << rows;

    // A stop flag raised before reading ends the load after its first chunk.
    volatile std::sig_atomic_t stop = 1;
    ArtPiece stopped;
    ASSERT_TRUE(read_art_file("LONG.ANS", stopped, error, &stop));
    EXPECT_GT(stopped.Canvas.Rows, 24);
    EXPECT_LT(stopped.Canvas.Rows, 40000);
    EXPECT_EQ(row_text(stopped.Canvas, 0), "line 1");
}

// A file of 50 GB that holds no data: its NULs are blank glyphs that wrap row after row,
// so the canvas is full and cut after 8 MB, and nothing reads the rest.
TEST(ArtLoad, AHugeSparseFileIsCutAtTheRowCap)
{
    TempDirectory directory;
    const int fd = ::open("SPARSE.ANS", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const bool sized = ::ftruncate(fd, off_t{50} << 30) == 0;
    ::close(fd);
    if (!sized) GTEST_SKIP() << "no room for a sparse file of 50 GB here";
    ArtPiece piece;
    std::string error;
    ASSERT_TRUE(read_art_file("SPARSE.ANS", piece, error)) << error;
    EXPECT_TRUE(piece.Canvas.Cut);
    EXPECT_FALSE(piece.Sauce.Present);
    EXPECT_LE(piece.Canvas.Rows, ArtRowCap);
}

// A SAUCE record for character data: file type ANSi, with the fields given.
std::string with_sauce(const std::string& text, int rows, int flags, const std::string& font)
{
    std::string record = "\x1aSAUCE00" + std::string(35 + 20 + 20, ' ') + "19950814";
    for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>((text.size() >> shift) & 0xFF);
    record += std::string{'\x01', '\x01', 80, 0, static_cast<char>(rows), static_cast<char>(rows >> 8), 0, 0, 0, 0, 0};
    record += static_cast<char>(flags);
    std::string name = font;
    name.resize(22, '\0');
    return text + record + name;
}

TEST(ArtLoad, TheRecordsHintsReachTheCanvas)
{
    struct Case {
        std::string_view name;
        std::string bytes;
        int rows;
        SauceSpacing spacing;
        SauceAspect aspect;
        std::string font;
    };
    const std::string art = "one\r\ntwo\r\n\r\n\r\n\r\n";
    const std::vector<Case> cases = {
        {"no record: trailing blank rows go", art, 2, SauceSpacing::none, SauceAspect::none, ""},
        {"the rows declared keep blank ones", with_sauce(art, 4, 0, "IBM VGA"), 4, SauceSpacing::none, SauceAspect::none,
         "IBM VGA"},
        {"never rows with art in them", with_sauce(art, 1, 0, ""), 2, SauceSpacing::none, SauceAspect::none, ""},
        {"8-pixel cells, stretched", with_sauce(art, 0, 0x02 | 0x08, "IBM EGA"), 2, SauceSpacing::eight,
         SauceAspect::stretched, "IBM EGA"},
        {"9-pixel cells, square pixels", with_sauce(art, 0, 0x04 | 0x10, "IBM VGA50"), 2, SauceSpacing::nine,
         SauceAspect::square, "IBM VGA50"},
        {"the invalid values are no preference", with_sauce(art, 0, 0x06 | 0x18, ""), 2, SauceSpacing::none,
         SauceAspect::none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPiece piece;
        read_art_bytes(c.bytes, piece);
        EXPECT_EQ(piece.Canvas.Rows, c.rows);
        EXPECT_EQ(piece.Canvas.LetterSpacing, c.spacing);
        EXPECT_EQ(piece.Canvas.Aspect, c.aspect);
        EXPECT_EQ(piece.Canvas.FontName, c.font);
    }
}

} // namespace
