// The interpreter's piece path against its byte path: the same bytes, cut into writes
// of random sizes, go once through ansi_interpret (or ansi_write) and once a byte at a
// time, on each of the two targets in each of the two dialects:
//   the release viewer's device on the text screen (ansi_write, ansi_write_char), and a
//     ring page of any size that scrolls as that page does, in the art dialect;
//   the art view's canvas, whose page grows it, in the art dialect and in the 1995 one.
// After every write both must hold the same cells (and 24-bit colours), cursor and
// interpreter state, the same rows scrolled off or grown, and the same tones; the
// cursor must be on the page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "ansi_device.h"
#include "art_loader_state.h"
#include "memory_console.h"

namespace {

bool same_state(const AnsiState& a, const AnsiState& b)
{
    const AnsiNumbers& m = a.Numbers;
    const AnsiNumbers& n = b.Numbers;
    if (m.Count != n.Count || m.Piece != n.Piece || m.PieceStarted != n.PieceStarted) return false;
    for (int i = 0; i < m.Count; ++i)
        if (m.Values[static_cast<std::size_t>(i)] != n.Values[static_cast<std::size_t>(i)]) return false;
    return a.InSequence == b.InSequence && a.AnsiParams == b.AnsiParams && a.PreviousChar == b.PreviousChar &&
           a.SavedColumn == b.SavedColumn && a.SavedRow == b.SavedRow && a.RowEnteredByWrap == b.RowEnteredByWrap &&
           a.Mode == b.Mode && a.SequencePrivate == b.SequencePrivate && a.SequenceIgnored == b.SequenceIgnored &&
           a.ParameterBytes == b.ParameterBytes && a.Attribute == b.Attribute &&
           a.NormalAttribute == b.NormalAttribute && a.Colours == b.Colours && a.Pen == b.Pen && a.Wrap == b.Wrap &&
           a.Ended == b.Ended;
}

void check(bool holds)
{
    if (!holds) __builtin_trap();
}

// --- the release viewer's device on the text screen --------------------------------

struct ScreenSide {
    MemoryConsole console;
    ScreenState screen{};
    AnsiTextDevice device{};
};

void enter(ScreenSide& side)
{
    start_text_screen(side.console);
    Screen = side.screen;
    AnsiDevice = side.device;
}

void leave(ScreenSide& side)
{
    side.screen = Screen;
    side.device = AnsiDevice;
}

bool same(const ScreenSide& a, const ScreenSide& b)
{
    const ScreenState& s = a.screen;
    const ScreenState& t = b.screen;
    if (s.Page != t.Page || s.CursorColumn != t.CursorColumn || s.CursorRow != t.CursorRow ||
        s.CurrentAttribute != t.CurrentAttribute || s.NormalAttribute != t.NormalAttribute ||
        s.PageCleared != t.PageCleared)
        return false;
    const AnsiTextDevice& d = a.device;
    const AnsiTextDevice& e = b.device;
    if (!same_state(d, e) || d.ScrollCount != e.ScrollCount || d.BellRung != e.BellRung ||
        d.BellEnded_ms != e.BellEnded_ms)
        return false;
    const auto& tones_a = a.console.tones();
    const auto& tones_b = b.console.tones();
    if (tones_a.size() != tones_b.size()) return false;
    for (std::size_t i = 0; i < tones_a.size(); ++i)
        if (tones_a[i].frequency_hz != tones_b[i].frequency_hz || tones_a[i].time_ms != tones_b[i].time_ms)
            return false;
    return s.CursorColumn >= 1 && s.CursorColumn <= ScreenColumns && s.CursorRow >= 1 && s.CursorRow <= ScreenRows;
}

// --- a page of any size whose rows are a ring ------------------------------------------

struct RingSide {
    std::vector<TextCell> cells;
    std::vector<CellRgb> rgb;
    AnsiPage page;
    AnsiState state;
    int scrolled = 0;
};

bool scroll_ring(AnsiPage& page, TextCell blank)
{
    ++static_cast<RingSide*>(page.Owner)->scrolled;
    scroll_page_ring(page, blank);
    return true;
}

void give_ring_rgb(AnsiPage& page)
{
    RingSide& side = *static_cast<RingSide*>(page.Owner);
    side.rgb.assign(side.cells.size(), CellRgb{});
    page.Rgb = side.rgb.data();
}

void start_ring(RingSide& side, int columns, int rows, std::uint8_t attribute)
{
    side.cells.assign(static_cast<std::size_t>(columns * rows), TextCell{32, 7});
    side.rgb.clear();
    side.page = AnsiPage{};
    side.page.Cells = side.cells.data();
    side.page.Columns = columns;
    side.page.Rows = rows;
    side.page.NewRow = scroll_ring;
    side.page.GiveRgb = give_ring_rgb;
    side.page.Owner = &side;
    side.state = AnsiState{};
    side.state.Attribute = attribute;
    side.scrolled = 0;
}

bool same(const RingSide& a, const RingSide& b)
{
    const AnsiPage& p = a.page;
    const AnsiPage& q = b.page;
    return a.cells == b.cells && a.rgb == b.rgb && same_state(a.state, b.state) && a.scrolled == b.scrolled &&
           p.Top == q.Top && p.Column0 == q.Column0 && p.Row0 == q.Row0 && p.IceColours == q.IceColours &&
           p.Cleared == q.Cleared && p.Column0 >= 0 && p.Column0 < p.Columns && p.Row0 >= 0 && p.Row0 < p.Rows;
}

// --- the art view's canvas ------------------------------------------------------------

struct CanvasSide {
    ArtCanvas canvas;
    AnsiArtState art;
};

void start_canvas_side(CanvasSide& side, int columns, std::uint8_t attribute)
{
    side.canvas = ArtCanvas{};
    side.canvas.Columns = columns;
    start_canvas_page(side.art, side.canvas);
    side.art.Interpreter.Attribute = attribute;
}

// The page's rows after each write (the rows above it are final, and compared at the end).
bool same(const CanvasSide& a, const CanvasSide& b, bool whole)
{
    const AnsiPage& p = a.art.Page;
    const AnsiPage& q = b.art.Page;
    const auto rows_from = [&](const auto& cells) {
        return whole ? cells.begin() : cells.end() - std::min<std::ptrdiff_t>(cells.size(), p.Rows * p.Columns);
    };
    const bool cells_same = a.canvas.Cells.size() == b.canvas.Cells.size() &&
                            std::equal(rows_from(a.canvas.Cells), a.canvas.Cells.end(), rows_from(b.canvas.Cells)) &&
                            a.canvas.Rgb.size() == b.canvas.Rgb.size() &&
                            std::equal(rows_from(a.canvas.Rgb), a.canvas.Rgb.end(), rows_from(b.canvas.Rgb));
    return a.canvas.Rows == b.canvas.Rows && cells_same &&
           a.canvas.Cut == b.canvas.Cut && same_state(a.art.Interpreter, b.art.Interpreter) &&
           p.Column0 == q.Column0 && p.Row0 == q.Row0 && p.IceColours == q.IceColours && p.Stopped == q.Stopped &&
           p.Column0 >= 0 && p.Column0 < p.Columns && p.Row0 >= 0 && p.Row0 < p.Rows &&
           p.Cells == a.canvas.Cells.data() + (a.canvas.Rows - p.Rows) * a.canvas.Columns;
}

std::span<const std::uint8_t> bytes_of(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

// Input: one byte chooses the target and dialect (and a page's size), four bytes seed
// the write sizes, one byte is the starting attribute, the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8) return 0;
    const int target = data[0] % 4;
    // Pages up to the widest canvas; a canvas at most 300 wide, so that thousands of rows
    // of it stay quick to compare.
    const int columns = 1 + (data[1] | data[0] << 8) % (target == 1 ? AnsiMaxColumns : 300);
    const int rows = 1 + data[1] % 60;
    std::uint32_t seed = static_cast<std::uint32_t>(data[2] | data[3] << 8 | data[4] << 16) |
                         static_cast<std::uint32_t>(data[5]) << 24;
    const std::uint8_t attribute = data[6];
    std::string_view text(reinterpret_cast<const char*>(data + 7), size - 7);

    static ScreenSide screen_bytewise, screen_piecewise;
    static RingSide ring_bytewise, ring_piecewise;
    static CanvasSide canvas_bytewise, canvas_piecewise;
    const AnsiDialect& dialect = target == 3 ? ReleaseDialect : ArtDialect;
    if (target == 0) {
        for (ScreenSide* side : {&screen_bytewise, &screen_piecewise}) {
            side->console = MemoryConsole{};
            start_text_screen(side->console);
            start_ansi_device();
            Screen.CurrentAttribute = attribute;
            leave(*side);
        }
    } else if (target == 1) {
        start_ring(ring_bytewise, columns, rows, attribute);
        start_ring(ring_piecewise, columns, rows, attribute);
    } else {
        start_canvas_side(canvas_bytewise, columns, attribute);
        start_canvas_side(canvas_piecewise, columns, attribute);
    }
    while (!text.empty()) {
        seed = seed * 1664525u + 1013904223u;
        // Sizes from 1 to 512, small ones as often as large ones.
        const std::size_t limit = std::size_t{1} << ((seed >> 24) % 10);
        std::size_t length = 1 + (seed >> 8) % limit;
        if (length > text.size()) length = text.size();
        const std::string_view piece = text.substr(0, length);
        text.remove_prefix(length);
        if (target == 0) {
            enter(screen_bytewise);
            for (char c : piece) ansi_write_char(static_cast<std::uint8_t>(c));
            leave(screen_bytewise);
            enter(screen_piecewise);
            ansi_write(piece);
            leave(screen_piecewise);
            check(same(screen_bytewise, screen_piecewise));
        } else if (target == 1) {
            for (char c : piece) ansi_interpret_byte(dialect, ring_bytewise.state, ring_bytewise.page, static_cast<std::uint8_t>(c));
            const std::size_t taken = ansi_interpret(dialect, ring_piecewise.state, ring_piecewise.page, bytes_of(piece));
            check(taken == piece.size() || ring_piecewise.state.Ended);
            check(same(ring_bytewise, ring_piecewise));
        } else {
            CanvasSide& b = canvas_bytewise;
            CanvasSide& p = canvas_piecewise;
            for (char c : piece) ansi_interpret_byte(dialect, b.art.Interpreter, b.art.Page, static_cast<std::uint8_t>(c));
            ansi_interpret(dialect, p.art.Interpreter, p.art.Page, bytes_of(piece));
            check(same(b, p, text.empty()));
        }
    }
    return 0;
}
