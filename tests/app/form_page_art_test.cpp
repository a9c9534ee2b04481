// The parts of the form page images that no field entry describes: the rules with
// their headers, the ART box and its section titles, the questions that stand apart
// from their fields, the shared emblem, and the rows each image covers.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cp437.h"
#include "images.h"
#include "text_screen.h"
#include "decoded_image.h"
#include "uncrunch.h"

namespace {


// The first cell from (column, row) on whose glyph differs from the text, as a message;
// empty when the page shows the text there.
std::string mismatch(const TextPage& page, int column, int row, const std::string& text)
{
    // pos counts bytes of the UTF-8 text while c counts screen cells. A line-drawing character
    // takes three bytes but one cell, so next_utf8 moves pos on by a whole character for each
    // single step of c.
    std::size_t pos = 0;
    for (int c = column; pos < text.size(); ++c) {
        const char32_t wanted = next_utf8(text, pos);
        // Past the right edge a '?' stands in for the glyph, so at() is never asked for a column
        // beyond ScreenColumns, and a text too long for its row is reported there instead of being
        // compared with cells of the next row.
        const char32_t glyph = c <= ScreenColumns ? cp437_screen_glyph(at(page, c, row).character) : U'?';
        if (glyph == wanted) continue;
        std::string message = "column " + std::to_string(c) + " shows '";
        append_utf8(message, glyph);
        message += "', not '";
        append_utf8(message, wanted);
        return message + "'";
    }
    return {};
}

// The horizontal line character is several bytes long in UTF-8, so the string is built by
// appending; the fill constructor of std::string repeats just a single char. The result covers
// length cells but holds three times as many bytes.
std::string rule(int length)
{
    std::string out;
    for (int i = 0; i < length; ++i) out += "─";
    return out;
}

// The text is an owning string because some cases join it from temporary rule() results. The image
// is held by reference, so it has to outlive the case.
struct TextCase {
    std::string_view name;
    const CrunchedImage& image;
    int column;
    int row;
    std::string text;
};

TEST(FormPageArt, PagesShowTheirFixedTexts)
{
    // Columns and rows count from 1. The rule cases span the full 80 columns: CodePage1 has 54
    // line cells, the 14 characters of its header and 12 more line cells. LitPage2 has 46, 14 and
    // 18, and the two spaces closing its text bring it to 80, so they must not be trimmed.
    const TextCase cases[] = {
        {"ArtPage1 top edge", ArtPage1, 1, 4, "├"},
        {"ArtPage1 top edge, right", ArtPage1, 80, 4, "┤"},
        {"ArtPage1 first section", ArtPage1, 37, 4, "PERSONAL"},
        {"ArtPage1 hardware section", ArtPage1, 36, 10, "HARDWARE"},
        {"ArtPage1 bbs section", ArtPage1, 38, 17, "BBS"},
        {"ArtPage1 bottom edge", ArtPage1, 1, 23, "└"},
        {"ArtPage1 bottom edge, right", ArtPage1, 80, 23, "┘"},
        {"ArtPage1 more to come", ArtPage1, 35, 23, "More ta cum...."},
        {"ArtPage2 top edge", ArtPage2, 1, 1, "├"},
        {"ArtPage2 top edge, right", ArtPage2, 80, 1, "┤"},
        {"ArtPage2 first section", ArtPage2, 37, 1, "PERSONAL"},
        {"ArtPage2 skills section", ArtPage2, 37, 6, "SKiLLZ"},
        {"ArtPage2 menu set question", ArtPage2, 7, 15,
         "If you can make menu sets for what type of bbses can you make menu sets"},
        {"ArtPage2 bottom edge", ArtPage2, 1, 25, "└"},
        {"ArtPage2 bottom edge, right", ArtPage2, 80, 25, "┘"},
        {"ArtPage2 the end", ArtPage2, 37, 25, "The End"},
        {"CodePage1 rule", CodePage1, 1, 3, rule(54) + "Zol Code-Page1" + rule(12)},
        {"CodePage2 rule", CodePage2, 1, 2, rule(55) + "Zol Code-Page2" + rule(11)},
        {"CodePage2 rating heading", CodePage2, 6, 14,
         "On a scale from one to one-hundred how would you rate yourself on"},
        {"LitPage1 rule", LitPage1, 1, 3, rule(50) + "Zol LiT page 1" + rule(16)},
        {"LitPage2 rule, short of the edge", LitPage2, 1, 2, rule(46) + "Zol LiT page 2" + rule(18) + "  "},
        {"LitPage2 full stop after a placeholder", LitPage2, 61, 14, "]."},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing with an empty string instead of testing a bool puts the message from
        // mismatch(), with its column and both glyphs, into the failure output.
        EXPECT_EQ(mismatch(decoded(c.image), c.column, c.row, c.text), "");
    }
}

TEST(FormPageArt, ArtBoxSidesRunDownBothEdges)
{
    // The ranges leave out the rows with the corners, which PagesShowTheirFixedTexts checks: rows
    // 4 and 23 on ArtPage1, rows 1 and 25 on ArtPage2. Moving a box edge means changing both
    // tests.
    const struct {
        const CrunchedImage& image;
        int first_row;
        int last_row;
    } boxes[] = {{ArtPage1, 5, 22}, {ArtPage2, 2, 24}};
    for (const auto& box : boxes) {
        const TextPage page = decoded(box.image);
        for (int row = box.first_row; row <= box.last_row; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_EQ(mismatch(page, 1, row, "│"), "");
            EXPECT_EQ(mismatch(page, 80, row, "│"), "");
        }
    }
}

TEST(FormPageArt, CodeAndLitPagesCarryTheMuzEmblem)
{
    // MuzPage1 serves as the reference, so a change to its emblem has to be made in CodePage1 and
    // LitPage1 too.
    const TextPage muz = decoded(MuzPage1);
    for (const CrunchedImage* image : {&CodePage1, &LitPage1}) {
        const TextPage page = decoded(*image);
        for (int row = 1; row <= 2; ++row)
            for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE("row " + std::to_string(row) + ", cell " + std::to_string(i + 1));
                // The emblem sits two columns further left here than on the MUZ page: columns 33
                // to 38 are held against 35 to 40. Whole cells are compared, so the colours must
                // agree as well as the characters.
                EXPECT_EQ(at(page, 33 + i, row), at(muz, 35 + i, row));
            }
    }
}

TEST(FormPageArt, ImagesCoverTheirRows)
{
    const struct {
        std::string_view name;
        const CrunchedImage& image;
        int first_row;
        int last_row;
    } cases[] = {
        {"ArtPage1", ArtPage1, 1, 23}, {"ArtPage2", ArtPage2, 1, 25},
        {"CodePage1", CodePage1, 1, 24}, {"CodePage2", CodePage2, 2, 23},
        {"LitPage1", LitPage1, 1, 23}, {"LitPage2", LitPage2, 2, 22},
        {"MuzPage1", MuzPage1, 1, 22}, {"MuzPage2", MuzPage2, 1, 24},
        {"MuzPage3", MuzPage3, 2, 20}, {"MuzPage4", MuzPage4, 1, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextPage page = decoded(c.image);
        // Rows count from 1, so 0 can mean that nothing has been found yet. A page of spaces would
        // leave both at 0 and fail against its case.
        int first = 0;
        int last = 0;
        for (int row = 1; row <= ScreenRows; ++row)
            for (int column = 1; column <= ScreenColumns; ++column)
                if (at(page, column, row).character != 32) {
                    // first is set once, at the topmost row with a character other than a space,
                    // while last is overwritten by every later hit and ends at the lowest such
                    // row. Colour plays no part: a space on a coloured background does not extend
                    // the range.
                    if (first == 0) first = row;
                    last = row;
                }
        EXPECT_EQ(first, c.first_row);
        EXPECT_EQ(last, c.last_row);
    }
}

} // namespace
