// The art dialect against references nobody here wrote: fixtures of our own making drawn
// by ansilove (the art archives' renderer, its picture read back to cells) and, for what
// happens on a 25-row page (erases, inserts, scrolls, a BBS screen's capture), written
// to libvterm; each canvas must show what the reference shows, cell for cell. Where the
// references part ways, the case says which one is followed and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ansilove_reference.h"
#include "art_load.h"
#include "temp_directory.h"
#include "vterm_reference.h"

namespace {

const std::string Csi = "\x1b[";

std::string lines(const std::string& text, int count)
{
    std::string all;
    for (int i = 1; i <= count; ++i) all += text + std::to_string(i) + "\r\n";
    return all;
}

// A chart of every glyph that is not a control of the art dialect, 16 to a row, in
// colours that change with the row, below lines enough to scroll it.
std::string glyph_chart()
{
    std::string chart = lines("above ", 30);
    for (int code = 1; code < 256; ++code) {
        if (code == 8 || code == 9 || code == 10 || code == 13 || code == 26 || code == 27) continue;
        if (code % 16 == 0) chart += Csi + "0;3" + std::to_string(code / 16 % 8) + ";4" + std::to_string((code / 16 + 3) % 8) + "m\r\n";
        chart += static_cast<char>(code);
    }
    return chart + Csi + "0m\r\n";
}

// A SAUCE record for ANSi character data of this width and flags.
std::string with_sauce(const std::string& text, int width, int flags)
{
    std::string record = "\x1aSAUCE00" + std::string(35 + 20 + 20, ' ') + "19950814";
    for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>((text.size() >> shift) & 0xFF);
    record += std::string{'\x01', '\x01', static_cast<char>(width & 0xFF), static_cast<char>(width >> 8), 0, 0, 0, 0, 0, 0, 0};
    record += static_cast<char>(flags);
    return text + record + std::string(22, '\0');
}


AnsiloveOptions ansilove_options(bool ice, bool use_sauce)
{
    AnsiloveOptions options;
    options.ice = ice;
    options.use_sauce = use_sauce;
    return options;
}

TEST(ArtDialect, DrawsWhatAnsiloveDraws)
{
    struct Case {
        std::string_view name;
        std::string bytes;
        AnsiloveOptions options;
    };
    const std::vector<Case> cases = {
        // A row that comes in at the bottom is blank on black, whatever colour wrote the
        // cell that made it come in: the 24 lines of a page, then 79 blanks and a green A.
        {"a row scrolled in is blank",
         lines("top ", 24) + std::string(79, ' ') + Csi + "42mA" + Csi + "0m" + Csi + "5CX\r\nafter\r\n",
         {}},
        {"a line feed at the bottom in colour", lines(Csi + "44mrow" + Csi + "0m ", 30), {}},
        {"private modes are consumed", Csi + "?7h" + Csi + "?33l" + Csi + "?25lHello!\r\n", {}},
        {"iCE colours turned on by ?33h", Csi + "?33h" + Csi + "5;41m iCE " + Csi + "0;1;5;44;33m bright \r\n",
         ansilove_options(true, false)},
        {"a form feed, a bell and the other C0 bytes are glyphs", glyph_chart(), {}},
        {"a line feed alone starts a new line", "first\nsecond\n" + Csi + "32mthird" + Csi + "0m\n", {}},
        {"a carriage return and line feed", "one\r\ntwo\r\n\r\nfour\r\n", {}},
        {"cursor moves and the saved position",
         "abc" + Csi + "s\r\ndef" + Csi + "u" + Csi + "2CX" + Csi + "3B" + Csi + "10DY" + Csi + "A" + Csi + "2;6HZ",
         {}},
        {"a clear page, then the cursor home", "one\r\ntwo" + Csi + "2Jnew\r\n", {}},
        // The PC's way with reverse: bright stays the foreground's, after the swap.
        {"bright, blink and reverse as DOS draws them",
         Csi + "1;31mA" + Csi + "7mB" + Csi + "27mC" + Csi + "0;5;34mD" + Csi + "0;1;7mE" + Csi + "0;30;47mF" +
             Csi + "0;1;30mG" + Csi + "0m\r\n",
         {}},
        {"24-bit colours as art editors write them",
         Csi + "1;255;128;0tF" + Csi + "0;0;64;255tB" + Csi + "1;10;20;30t" + "\xDC\xDF" + Csi + "0mplain\r\n",
         {}},
        {"a line that wraps at the width", Csi + "1m" + std::string(100, 'w') + Csi + "0m\r\nnext\r\n", {}},
        {"a line of the exact width leaves a blank row", std::string(80, '=') + "\r\nbelow\r\n", {}},
        {"a width from the record", with_sauce(std::string(150, '#') + "\r\nend\r\n", 132, 0), ansilove_options(false, true)},
        {"iCE colours from the record", with_sauce(Csi + "0;5;42;37mice" + Csi + "0m\r\n", 80, 1),
         ansilove_options(true, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory directory;
        TempDirectory::write("FIXTURE.ANS", c.bytes);
        ArtPiece piece;
        std::string error;
        ASSERT_TRUE(read_art_file("FIXTURE.ANS", piece, error)) << error;
        SeenCanvas theirs;
        ASSERT_TRUE(render_with_ansilove("FIXTURE.ANS", c.options, theirs, error)) << error;
        EXPECT_EQ(seen_differences(seen_in_canvas(piece.Canvas, ansilove_glyphs(c.options)), theirs), "");
    }
}

// What happens on the page: libvterm on 80 x 25 (or the case's width), every row that
// scrolls off kept, as the art view keeps it.
TEST(ArtDialect, ActsOnThePageAsLibvtermDoes)
{
    struct Case {
        std::string_view name;
        std::string bytes;
        int columns = 80;
    };
    const std::string three = "aaaaaaaa\r\nbbbbbbbb\r\ncccccccc\r\ndddddddd";
    const std::vector<Case> cases = {
        {"tab stops every 8 columns", "a\tb\r\n1234567\tX\r\n12345678\tY\r\n\t\t\t\t\t\t\t\t\tZ\r\n" + Csi + "3Iz\t\t\t\t\t\t\t\t" + Csi + "Dw"},
        {"a sequence with an intermediate byte is consumed", "ab" + Csi + "0;40 Dcd" + Csi + "1 qe"},
        {"escape sequences other than ESC [ are consumed", "a\x1bxb\x1b(Bc\x1b" "7d\x1b" "8e\x1b=f"},
        {"next and previous line", three + Csi + "2FX" + Csi + "5EY" + Csi + "FZ"},
        {"column and row absolute", three + Csi + "3GX" + Csi + "GY" + Csi + "2dZ" + Csi + "99G" + Csi + "D!" + Csi + "99d" + Csi + "2D?"},
        {"a position past the page is clamped", "x" + Csi + "30;200H" + Csi + "DY" + Csi + "0;0HZ" + Csi + "12;0HW"},
        {"private sequences are consumed", "a" + Csi + "?1;2cb" + Csi + ">0cc" + Csi + "?25ld" + Csi + "=5he"},
        {"insert and delete lines", three + Csi + "2;3H" + Csi + "44m" + Csi + "L" + Csi + "4;1H" + Csi + "2M" +
                                        Csi + "0mx"},
        {"delete lines at the top leave as a scroll", three + Csi + "1;3H" + Csi + "41m" + Csi + "M" + Csi + "0m"},
        {"insert, delete and erase cells", "abcdefghij\r\nabcdefghij\r\nabcdefghij" + Csi + "1;3H" + Csi + "41m" +
                                               Csi + "2@" + Csi + "2;3H" + Csi + "42m" + Csi + "2P" + Csi + "3;3H" +
                                               Csi + "43m" + Csi + "2X" + Csi + "0m"},
        {"scroll up and down", three + Csi + "2;3H" + Csi + "44m" + Csi + "2S" + Csi + "45m" + Csi + "T" + Csi + "0m"},
        {"erase in display, from the cursor and to it",
         three + Csi + "2;3H" + Csi + "46m" + Csi + "0J" + Csi + "47m" + Csi + "2;2H" + Csi + "1J" + Csi + "0m"},
        {"erase in line, to it and all of it", three + Csi + "1;3H" + Csi + "41m" + Csi + "1K" + Csi + "3;3H" + Csi +
                                                   "2K" + Csi + "2;5H" + Csi + "K" + Csi + "0m"},
        {"wrapping off: the last column is written over",
         Csi + "?7l" + std::string(79, '-') + "abcdef" + Csi + "?7h\r\nnext"},
        {"SGR 38 and 48, of 256 and of 24 bits",
         Csi + "38;5;196mA" + Csi + "48;5;21mB" + Csi + "38;2;10;200;30mC" + Csi + "48;2;1;2;3mD" + Csi +
             "38;5;3mE" + Csi + "48;5;9mF" + Csi + "0;92;104mG" + Csi + "39;49mH" + Csi + "0m"},
        {"reverse on colours", Csi + "31;44;7mA" + Csi + "27mB" + Csi + "0m"},
        // A BBS screen's capture: a cleared page drawn by positions, a status line on row
        // 25 and a menu that scrolls the page, its old rows kept above it.
        {"a BBS screen's capture",
         Csi + "2J" + Csi + "H" + Csi + "1;33;44m Zol BBS " + Csi + "0m" + Csi + "25;1H" + Csi + "7m time left 42 " +
             Csi + "0m" + Csi + "3;5H" + Csi + "1;32m[M]" + Csi + "0messages" + Csi + "4;5H" + Csi + "1;32m[F]" +
             Csi + "0miles" + Csi + "24;1H" + lines("menu line ", 6) + Csi + "K" + Csi + "31mbye" + Csi + "0m"},
        {"a wide page clamps at its width", "a" + Csi + "1;130HB" + Csi + "2;300HC" + Csi + "3;1H" + Csi + "200CD", 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtPiece piece;
        read_art_bytes(c.columns == 80 ? c.bytes : with_sauce(c.bytes, c.columns, 0), piece);
        const SeenCanvas theirs = without_blank_rows(render_with_libvterm(c.bytes, c.columns, ScreenRows));
        EXPECT_EQ(seen_differences(without_blank_rows(seen_by_code(piece.Canvas)), theirs), "");
    }
}

} // namespace
