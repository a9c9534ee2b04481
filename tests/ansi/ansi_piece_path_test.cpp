// The art dialect's piece path (ansi_interpret) against its byte path
// (ansi_interpret_byte): a mix of the sequences the text loop reads in place and those
// just past what it reads (four-digit numbers, more numbers than it keeps, other
// separators, private and intermediate bytes, 24-bit colours), cut into writes of varied
// sizes, leaves both in the same state after every write, on a ring page whose width
// is no multiple of the 16 cells stored at once and on the art view's canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ansi_interpreter.h"
#include "art_loader_state.h"

namespace {

// What a side of the comparison holds, as text, so that a difference shows where it is.
std::string state_text(const AnsiState& state, const AnsiPage& page)
{
    std::string text = "cursor " + std::to_string(page.Column0) + "," + std::to_string(page.Row0) + " top " +
                       std::to_string(page.Top) + " mode " + std::to_string(static_cast<int>(state.Mode)) +
                       " attribute " + std::to_string(state.Attribute) + " colours " +
                       std::to_string(state.Colours.foreground) + "/" + std::to_string(state.Colours.background) +
                       " pen " + std::to_string(state.Pen.Attribute) + "/" + std::to_string(state.Pen.Flags) + "/" +
                       std::to_string(state.Pen.Rgb.foreground) + "/" + std::to_string(state.Pen.Rgb.background) +
                       " previous " + std::to_string(state.PreviousChar) + " wrapped " +
                       std::to_string(state.RowEnteredByWrap) + " wrap " + std::to_string(state.Wrap) + " ice " +
                       std::to_string(page.IceColours) + " parameters " + std::string(state.AnsiParams.view()) + " (" +
                       std::to_string(state.ParameterBytes) + ") piece " + std::to_string(state.Numbers.Piece) +
                       (state.Numbers.PieceStarted ? "+" : "") + " numbers";
    for (int i = 0; i < state.Numbers.Count; ++i) text += " " + std::to_string(state.Numbers[i]);
    return text;
}

// Art made of random pieces: glyph runs (the bell and the form feed among them, glyphs
// here), colours of every form, moves, positions, erases, modes and controls.
std::string art_mix(std::uint32_t seed, std::size_t size)
{
    auto next = [&seed](std::uint32_t below) { return ((seed = seed * 1664525u + 1013904223u) >> 8) % below; };
    const auto number = [&] {
        switch (next(8)) {
        case 0: return std::string{};
        case 1: return std::to_string(next(10000)); // four digits: past what is read in place
        case 2: return std::to_string(next(1000));
        default: return std::to_string(next(110));
        }
    };
    const auto numbers = [&](std::uint32_t most) {
        std::string text;
        for (std::uint32_t i = 0, count = next(most + 1); i < count; ++i) text += (i > 0 ? (next(30) == 0 ? ":" : ";") : "") + number();
        return text;
    };
    const std::string finals = "mmmmmmCCtHfABDEFGdJKXPL@MSTIe`a";
    std::string mix;
    while (mix.size() < size) {
        switch (next(12)) {
        case 0:
        case 1:
        case 2:
            for (std::uint32_t i = 0, run = 1 + next(40); i < run; ++i)
                mix += next(25) == 0 ? (next(2) == 0 ? '\a' : '\f') : static_cast<char>(32 + next(224));
            break;
        case 3:
        case 4:
            mix += "\x1b[" + numbers(next(6) == 0 ? 20 : 4) + finals[next(static_cast<std::uint32_t>(finals.size()))];
            break;
        case 5: mix += "\x1b[" + std::string(next(2) == 0 ? "38" : "48") + (next(2) == 0 ? ";5;" + number() : ";2;" + numbers(3)) + "m"; break;
        case 6: mix += "\x1b[" + std::to_string(next(3)) + ";" + numbers(3) + "t"; break;
        case 7: mix += std::string("\r\n\r\n\n\b\t\r\x1b[?7l\x1b[?7h\x1b[?33h\x1b[ D\x1b[=5h\x1b" "7\x1b" "8").substr(next(28), 1 + next(4)); break;
        case 8: mix += next(2) == 0 ? "\r\n" : "\n"; break;
        default: mix += "\x1b[" + std::to_string(next(2)) + ";3" + std::to_string(next(8)) + ";4" + std::to_string(next(8)) + "m"; break;
        }
    }
    return mix;
}

struct Side {
    std::vector<TextCell> ring;
    ArtCanvas canvas;
    AnsiArtState art;
};

void start_side(Side& side, int columns, int ring_rows)
{
    side = Side{};
    if (ring_rows == 0) { // the canvas of the art view, which its page grows
        side.canvas.Columns = columns;
        start_canvas_page(side.art, side.canvas);
        return;
    }
    side.ring.assign(static_cast<std::size_t>(columns * ring_rows), TextCell{32, 7});
    side.art.Page.Cells = side.ring.data();
    side.art.Page.Columns = columns;
    side.art.Page.Rows = ring_rows;
    side.art.Page.NewRow = [](AnsiPage& page, TextCell blank) {
        scroll_page_ring(page, blank);
        return true;
    };
}

// The canvas's last 25 rows, where its page is, and their 24-bit colours.
bool same_page_rows(const ArtCanvas& a, const ArtCanvas& b)
{
    if (a.Cells.size() != b.Cells.size() || a.Rgb.size() != b.Rgb.size()) return false;
    const std::size_t page = std::min<std::size_t>(a.Cells.size(), std::size_t{ScreenRows} * static_cast<std::size_t>(a.Columns));
    const std::size_t first = a.Cells.size() - page;
    return std::equal(a.Cells.begin() + static_cast<std::ptrdiff_t>(first), a.Cells.end(), b.Cells.begin() + static_cast<std::ptrdiff_t>(first)) &&
           (a.Rgb.empty() || std::equal(a.Rgb.begin() + static_cast<std::ptrdiff_t>(first), a.Rgb.end(), b.Rgb.begin() + static_cast<std::ptrdiff_t>(first)));
}

TEST(AnsiPiecePath, ArtPieceAtATimeMatchesByteAtATime)
{
    struct Target {
        std::string_view name;
        int columns;
        int ring_rows; // 0: the canvas
    };
    const Target targets[] = {{"80 x 25 ring", 80, 25}, {"37 x 9 ring", 37, 9}, {"canvas 80 wide", 80, 0},
                              {"canvas 161 wide", 161, 0}};
    const std::string mix = art_mix(2025, 150000);
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        Side bytewise, piecewise;
        start_side(bytewise, target.columns, target.ring_rows);
        start_side(piecewise, target.columns, target.ring_rows);
        std::uint32_t seed = 1996;
        std::size_t at = 0;
        while (at < mix.size() && !bytewise.art.Interpreter.Ended) {
            seed = seed * 1664525u + 1013904223u;
            const std::size_t length = std::min<std::size_t>(1 + (seed >> 8) % (std::size_t{1} << (seed >> 24) % 10), mix.size() - at);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(mix.data()) + at;
            at += length;
            for (std::size_t i = 0; i < length; ++i) ansi_interpret_byte(ArtDialect, bytewise.art.Interpreter, bytewise.art.Page, bytes[i]);
            ansi_interpret(ArtDialect, piecewise.art.Interpreter, piecewise.art.Page, {bytes, length});

            SCOPED_TRACE("write ending at " + std::to_string(at));
            ASSERT_EQ(state_text(piecewise.art.Interpreter, piecewise.art.Page), state_text(bytewise.art.Interpreter, bytewise.art.Page));
            if (target.ring_rows == 0) {
                ASSERT_EQ(piecewise.canvas.Rows, bytewise.canvas.Rows);
                ASSERT_TRUE(same_page_rows(piecewise.canvas, bytewise.canvas));
            } else {
                ASSERT_TRUE(piecewise.ring == bytewise.ring);
            }
        }
        if (target.ring_rows == 0) { // the rows above the page, final once it moved on
            EXPECT_TRUE(piecewise.canvas.Cells == bytewise.canvas.Cells);
            EXPECT_TRUE(piecewise.canvas.Rgb == bytewise.canvas.Rgb);
        }
    }
}

} // namespace
