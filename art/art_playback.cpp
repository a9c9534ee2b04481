#include "art_playback.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ansi_interpreter.h"
#include "art_input.h"
#include "art_screen.h"
#include "art_view_state.h"
#include "command_line.h"
#include "key_codes.h"
#include "regular_file.h"
#include "sauce_info.h"
#include "sized_source.h"
#include "text_screen.h"

namespace {

// The screen is drawn this often while the bytes come: 50 times a second.
constexpr int FrameMs = 20;
constexpr std::size_t PieceBytes = 4096;
constexpr std::uint8_t StatusAttribute = 0x70;
constexpr std::uint8_t KeyPlus = '+';
constexpr std::uint8_t KeyMinus = '-';

// The screen the bytes are drawn on, and where they come from.
struct Playback {
    std::vector<TextCell> cells;
    std::vector<CellRgb> rgb;
    AnsiPage page;
    AnsiState state;
    FileDescriptor file; // for a file on disk
    SizedSource source;
    std::uint64_t text_end = 0;
    std::uint64_t offset = 0; // the bytes drawn
    std::vector<std::uint8_t> piece = std::vector<std::uint8_t>(PieceBytes);
};

void give_rgb(AnsiPage& page)
{
    Playback& playback = *static_cast<Playback*>(page.Owner);
    playback.rgb.assign(playback.cells.size(), CellRgb{});
    page.Rgb = playback.rgb.data();
}

// The current file's bytes as a source: in memory for standard input and a pack's
// member, else the file, opened anew.
bool open_source(Playback& playback)
{
    const auto at = static_cast<std::size_t>(ArtView.FileIndex);
    const std::string& name = ArtView.Files[at];
    const ArtEntry* entry = at < ArtView.Entries.size() ? &ArtView.Entries[at] : nullptr;
    if (name == StandardInputOperand) {
        const std::string& bytes = standard_input_bytes();
        playback.source = sized_memory_source({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } else if (entry != nullptr && entry->Pack != nullptr && entry->Member >= 0) {
        playback.source = sized_memory_source(entry->Pack->Members[static_cast<std::size_t>(entry->Member)].Bytes);
    } else {
        int error = 0;
        playback.file = open_regular_file(entry != nullptr ? entry->Path : name, error);
        if (!playback.file.is_open()) return false;
        playback.source = sized_file_source(playback.file.fd);
    }
    playback.text_end = read_sauce_info(playback.source).TextBytes;
    return true;
}

void start_page(Playback& playback)
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    playback.cells.assign(static_cast<std::size_t>(canvas.Columns * ScreenRows), TextCell{32, 7});
    playback.page.Cells = playback.cells.data();
    playback.page.Columns = canvas.Columns;
    playback.page.Rows = ScreenRows;
    playback.page.IceColours = canvas.IceColours;
    playback.page.NewRow = [](AnsiPage& page, TextCell blank) {
        scroll_page_ring(page, blank); // as a BBS screen scrolls: the top row is gone
        return true;
    };
    playback.page.GiveRgb = give_rgb;
    playback.page.Owner = &playback;
}

bool finished(const Playback& playback)
{
    return playback.offset >= playback.text_end || playback.state.Ended || playback.page.Stopped;
}

// Draws the bytes up to `due` (no further than the text's end).
void feed(Playback& playback, std::uint64_t due)
{
    due = std::min(due, playback.text_end);
    while (playback.offset < due && !finished(playback)) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(PieceBytes, due - playback.offset));
        const long got = read_at(playback.source, playback.offset, std::span(playback.piece).first(want));
        if (got <= 0) {
            playback.text_end = playback.offset; // a failing read ends the bytes there
            return;
        }
        ansi_interpret(ArtDialect, playback.state, playback.page,
                       std::span(playback.piece).first(static_cast<std::size_t>(got)));
        playback.offset += static_cast<std::uint64_t>(got);
    }
}

std::string status_of(const Playback& playback, int rate)
{
    const std::uint64_t per_cent = playback.offset * 100 / std::max<std::uint64_t>(playback.text_end, 1);
    if (finished(playback))
        return " played at " + std::to_string(rate) + " baud \xB3 a key shows the whole canvas";
    return " playing at " + std::to_string(rate) + " baud, " + std::to_string(per_cent) +
           "% \xB3 + faster, - slower, a key: the whole canvas";
}

// The playback's screen on the page of the screen's size (and the 80 x 25 page): its
// rows from the top, the status line below them. A window with fewer rows than the
// playback's screen (a terminal of 25 rows or fewer) follows its cursor: the bottom
// rows while the cursor is below the window, so that what is being drawn shows.
void draw_on(ViewCells view, const Playback& playback, const std::string& status)
{
    const AnsiPage& page = playback.page;
    const int window_rows = view.rows - 1;
    const int top = page.Row0 >= window_rows ? page.Rows - window_rows : 0;
    for (int row = 0; row < window_rows; ++row)
        for (int column = 0; column < view.columns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * view.columns + column);
            const int source = top + row;
            const bool inside = source < page.Rows && column < page.Columns;
            view.cells[index] = inside ? page_row(page, source)[column] : TextCell{32, 7};
            if (view.rgb != nullptr)
                view.rgb[index] = inside && page.Rgb != nullptr ? page_rgb_row(page, source)[column] : CellRgb{};
        }
    put_view_text(view, 1, view.rows, status, StatusAttribute, view.columns);
}

void draw(const Playback& playback, int rate)
{
    const std::string status = status_of(playback, rate);
    Screen.IceColours = playback.page.IceColours;
    draw_on(ViewCells{Screen.Page.data(), nullptr, ScreenColumns, ScreenRows}, playback, status);
    const int columns = screen_columns();
    const int rows = screen_rows();
    if (Screen.Sized.Columns != columns || Screen.Sized.Rows != rows) size_page(columns, rows);
    const bool rgb = playback.page.Rgb != nullptr;
    if (rgb) Screen.Sized.Rgb.resize(Screen.Sized.Cells.size());
    else Screen.Sized.Rgb.clear();
    draw_on(ViewCells{Screen.Sized.Cells.data(), rgb ? Screen.Sized.Rgb.data() : nullptr, columns, rows}, playback,
            status);
    set_cursor_visible(false);
}

// A key read: the character, or 0 with the scan code after it consumed.
std::uint8_t take_key()
{
    const std::uint8_t character = read_key();
    if (character == 0) {
        const std::uint8_t scan = read_key();
        if (scan == ScanResize) return KeyRepaint; // drawn again at the new size
    }
    if (character == KeyRepaint) repaint_screen();
    return character;
}

} // namespace

std::uint64_t bytes_due(std::uint64_t ms, int rate) { return ms * static_cast<std::uint64_t>(rate) / 10 / 1000; }

void play_art_file()
{
    if (ArtView.Piece.Format != ArtFormat::ansi) {
        ArtView.Message = "playback is for ANSI and text art";
        return;
    }
    Playback playback;
    if (!open_source(playback)) {
        ArtView.Message = "the file cannot be read again to play it";
        return;
    }
    start_page(playback);
    int rate = ArtPlayback.Rate;
    // The bytes due are counted from the last change of rate.
    std::uint32_t since_ms = console().now_ms();
    std::uint64_t since_bytes = 0;
    for (;;) {
        feed(playback, since_bytes + bytes_due(console().now_ms() - since_ms, rate));
        draw(playback, rate);
        if (finished(playback)) {
            while (take_key() == KeyRepaint) draw(playback, rate); // the last screen stays until a key
            break;
        }
        if (!key_waiting()) {
            wait_ms(FrameMs);
            continue;
        }
        const std::uint8_t key = take_key();
        if (key == KeyRepaint) continue;
        if (key != KeyPlus && key != KeyMinus) break;
        rate = std::clamp(key == KeyPlus ? rate * 2 : rate / 2, LowestBaudRate, HighestBaudRate);
        ArtPlayback.Rate = rate;
        since_ms = console().now_ms();
        since_bytes = playback.offset;
    }
}
