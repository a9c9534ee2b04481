// Builds art canvases. An 80-column file is rendered by the ANSI text device itself on
// the text page, with the device's scroll hook keeping each row that leaves the top.
// A wider file (its SAUCE width above 80) cannot go on the 80-column page: its cells
// are placed on a page of its own width by the placement rules of the device (wrap at
// the right edge, clamped moves, positions off the page ignored), while the device
// still reads the parameters and works out every colour change.
#include "art_canvas.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "ansi_device.h"
#include "regular_file.h"
#include "sauce_reader.h"

namespace {

constexpr std::uint8_t CtrlZ = 26;

// The canvas being built and how its text is read.
struct CanvasBuild {
    ArtCanvas* canvas = nullptr;
    bool line_feed_ends_line = false; // the text holds no carriage return at all
    bool wide = false;
    // The page of a wide canvas and its cursor (0-based).
    std::vector<TextCell> page;
    int column = 0;
    int row = 0;
    bool in_sequence = false;
    std::uint8_t previous = 0;
};

CanvasBuild Build{};

int row_limit() { return ArtRowCap - ScreenRows - 1; } // room for the last page and the mark

void keep_row(const TextCell* row)
{
    ArtCanvas& canvas = *Build.canvas;
    if (canvas.Cut) return; // the rest of a run the device is given whole
    canvas.Cells.insert(canvas.Cells.end(), row, row + canvas.Columns);
    ++canvas.Rows;
    if (canvas.Rows >= row_limit()) canvas.Cut = true;
}

void keep_scrolled_row(const TextCell* row) { keep_row(row); }

// --- the wide page ---------------------------------------------------------------

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

TextCell& wide_cell(int column, int row)
{
    return Build.page[static_cast<std::size_t>(row * Build.canvas->Columns + column)];
}

void wide_scroll()
{
    const auto columns = static_cast<std::ptrdiff_t>(Build.canvas->Columns);
    keep_row(Build.page.data());
    std::copy(Build.page.begin() + columns, Build.page.end(), Build.page.begin());
    std::fill(Build.page.end() - columns, Build.page.end(), TextCell{32, Screen.CurrentAttribute});
}

void wide_put(std::uint8_t c)
{
    wide_cell(Build.column, Build.row) = TextCell{c, Screen.CurrentAttribute};
    if (Build.column < Build.canvas->Columns - 1) {
        ++Build.column;
    } else if (Build.row < ScreenRows - 1) {
        Build.column = 0;
        ++Build.row;
    } else {
        wide_scroll();
        Build.column = 0;
    }
}

void wide_clear()
{
    std::fill(Build.page.begin(), Build.page.end(), TextCell{32, Screen.CurrentAttribute});
    Build.column = Build.row = 0;
}

int wide_count()
{
    const int count = next_param();
    return (count < 1 ? 1 : count) & 0xFF;
}

void wide_command(std::uint8_t final_letter)
{
    const int last_column = Build.canvas->Columns - 1;
    switch (final_letter) {
    case 'A': Build.row = clamp(Build.row - wide_count(), 0, ScreenRows - 1); break;
    case 'B': Build.row = clamp(Build.row + wide_count(), 0, ScreenRows - 1); break;
    case 'C': Build.column = clamp(Build.column + wide_count(), 0, last_column); break;
    case 'D': Build.column = clamp(Build.column - wide_count(), 0, last_column); break;
    case 'H':
    case 'f': {
        int row = next_param();
        int column = next_param();
        row = (row < 1 ? 1 : row) & 0xFF;
        column = (column < 1 ? 1 : column) & 0xFF;
        if (row <= ScreenRows && column <= Build.canvas->Columns) {
            Build.row = row - 1;
            Build.column = column - 1;
        }
        break;
    }
    case 'J':
        if (next_param() == 2) wide_clear();
        break;
    case 'K':
        for (int column = Build.column; column <= last_column; ++column)
            wide_cell(column, Build.row) = TextCell{32, Screen.CurrentAttribute};
        break;
    case 's':
        AnsiDevice.SavedColumn = static_cast<std::int16_t>(Build.column + 1);
        AnsiDevice.SavedRow = static_cast<std::int16_t>(Build.row + 1);
        break;
    case 'u':
        if (AnsiDevice.SavedColumn > 0 && AnsiDevice.SavedRow > 0) {
            Build.column = std::min<int>(AnsiDevice.SavedColumn, Build.canvas->Columns) - 1;
            Build.row = AnsiDevice.SavedRow - 1;
        }
        break;
    case 'm': // the device's own colour rules, from the parameters collected
        AnsiDevice.InSequence = true;
        AnsiDevice.PreviousChar = '[';
        ansi_write_char('m');
        break;
    }
}

bool is_final_letter(std::uint8_t c) { return c != 0 && std::strchr("ABCDHfJKmsu", c) != nullptr; }

void wide_write_char(std::uint8_t c)
{
    if (Build.in_sequence) {
        if (is_final_letter(c)) {
            wide_command(c);
            Build.in_sequence = false;
        } else if ((c >= '0' && c <= '9') || c == ';') {
            if (AnsiDevice.AnsiParams.size() < 255)
                AnsiDevice.AnsiParams.append(c);
            else
                Build.in_sequence = false;
        } else {
            Build.in_sequence = false;
        }
    } else if (c < 32) {
        switch (c) {
        case 7: break; // the art view is silent
        case 8:
            if (Build.column > 0) {
                --Build.column;
            } else if (Build.row > 0) {
                Build.column = Build.canvas->Columns - 1;
                --Build.row;
            }
            break;
        case 10:
            if (Build.row < ScreenRows - 1)
                ++Build.row;
            else
                wide_scroll();
            break;
        case 12: wide_clear(); break;
        case 13: Build.column = 0; break;
        case 27:
            if (Build.previous == 27) wide_put(27);
            break;
        default: wide_put(c);
        }
    } else if (Build.previous == 27) {
        if (c == '[') {
            Build.in_sequence = true;
            AnsiDevice.AnsiParams.clear();
        } else {
            wide_put(27);
            wide_put(c);
        }
    } else {
        wide_put(c);
    }
    Build.previous = c;
}

// --- feeding the text ------------------------------------------------------------

void write_art_char(std::uint8_t c)
{
    if (Build.wide) {
        wide_write_char(c);
    } else if (c == 7 && !AnsiDevice.InSequence) {
        AnsiDevice.PreviousChar = 7; // all a bell does to the device but sound
    } else {
        ansi_write_char(c);
    }
}

// The bytes that need more than the device's own reading: the text's end, a bell
// (silent here), and in a text without carriage returns a line feed.
bool special_byte(std::uint8_t c) { return c == CtrlZ || c == 7 || (c == 10 && Build.line_feed_ends_line); }

// Feeds text bytes; false at the text's end (a Ctrl-Z) or once the canvas is cut. On
// an 80-column canvas the runs between special bytes go to the device whole.
bool feed_text(std::span<const std::uint8_t> bytes)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !Build.wide && !special_byte(bytes[i])) continue;
        if (!Build.wide && i > run) ansi_write({reinterpret_cast<const char*>(bytes.data()) + run, i - run});
        run = i + 1;
        if (i == bytes.size() || bytes[i] == CtrlZ || Build.canvas->Cut) return i == bytes.size() && !Build.canvas->Cut;
        if (bytes[i] == 10 && Build.line_feed_ends_line) write_art_char(13);
        write_art_char(bytes[i]);
    }
    return !Build.canvas->Cut;
}

bool blank_cell(const TextCell& cell, bool ice)
{
    const bool blank_glyph = cell.character == 32 || cell.character == 0 || cell.character == 255;
    return blank_glyph && (cell.attribute & (ice ? 0xF0 : 0x70)) == 0;
}

void mark_cut(ArtCanvas& canvas)
{
    std::vector<TextCell> row(static_cast<std::size_t>(canvas.Columns), TextCell{196, 0x0C});
    const std::string text = " The file goes on: the view holds " + std::to_string(ArtRowCap) + " rows ";
    const std::size_t start = text.size() < row.size() ? (row.size() - text.size()) / 2 : 0;
    for (std::size_t i = 0; i < text.size() && start + i < row.size(); ++i)
        row[start + i] = TextCell{static_cast<std::uint8_t>(text[i]), 0x4F};
    canvas.Cells.insert(canvas.Cells.end(), row.begin(), row.end());
    ++canvas.Rows;
}

// Saved around a build: the page and the device are the viewer's own.
struct SavedState {
    ScreenState screen;
    AnsiTextDevice device;
};

SavedState start_canvas(ArtPiece& piece, bool line_feed_ends_line)
{
    SavedState saved{Screen, AnsiDevice};
    ArtCanvas& canvas = piece.Canvas;
    canvas = ArtCanvas{};
    const int declared = sauce_columns(piece.Sauce);
    if (declared > ScreenColumns && declared <= ArtMaxColumns) canvas.Columns = declared;
    canvas.IceColours = sauce_ice_colours(piece.Sauce);
    Build = CanvasBuild{};
    Build.canvas = &canvas;
    Build.line_feed_ends_line = line_feed_ends_line;
    Build.wide = canvas.Columns > ScreenColumns;
    if (Build.wide) Build.page.assign(static_cast<std::size_t>(canvas.Columns * ScreenRows), TextCell{32, 7});
    Screen.Page = blank_page();
    Screen.CursorColumn = Screen.CursorRow = 1;
    Screen.CurrentAttribute = Screen.NormalAttribute = 7;
    AnsiDevice = AnsiTextDevice{};
    AnsiDevice.RowScrolledOff = Build.wide ? nullptr : keep_scrolled_row;
    return saved;
}

void finish_canvas(const SavedState& saved)
{
    ArtCanvas& canvas = *Build.canvas;
    const int columns = canvas.Columns;
    const TextCell* page = Build.wide ? Build.page.data() : Screen.Page.data();
    int rows = ScreenRows;
    const auto row_blank = [&](int row) {
        return std::all_of(page + row * columns, page + (row + 1) * columns,
                           [&](const TextCell& cell) { return blank_cell(cell, canvas.IceColours); });
    };
    // A cut canvas ends with the rows kept when it was cut: the page has gone on since.
    if (canvas.Cut) rows = 0;
    while (rows > 0 && row_blank(rows - 1)) --rows;
    for (int row = 0; row < rows; ++row)
        canvas.Cells.insert(canvas.Cells.end(), page + row * columns, page + (row + 1) * columns);
    canvas.Rows += rows;
    if (canvas.Cut) mark_cut(canvas);
    if (canvas.Rows == 0) { // an empty file: one blank row, so that there is a picture
        canvas.Cells.assign(static_cast<std::size_t>(columns), TextCell{32, 7});
        canvas.Rows = 1;
    }
    Screen = saved.screen;
    AnsiDevice = saved.device;
    Build = CanvasBuild{};
}

std::span<const std::uint8_t> byte_span(std::string_view text, std::size_t from, std::size_t count)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()) + from, count};
}

// --- files ----------------------------------------------------------------------

// Reads count bytes at offset; fewer at the file's end or after a failure.
std::size_t read_at(int fd, std::uint8_t* buffer, std::size_t count, std::uint64_t offset)
{
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return 0;
    const long got = read_up_to(fd, {buffer, count});
    return got < 0 ? 0 : static_cast<std::size_t>(got);
}

// The record, when the file's last bytes are one, and its comment block.
void take_sauce(std::span<const std::uint8_t> file_end, std::uint64_t file_bytes, SauceInfo& info)
{
    info = SauceInfo{};
    info.TextBytes = file_bytes;
    SauceRecord record{};
    if (sauce_record_of(file_end, record)) info = sauce_info_of(record, file_bytes);
}

constexpr std::size_t ChunkBytes = 64 * 1024;

} // namespace

void read_art_bytes(std::string_view file_bytes, ArtPiece& piece)
{
    take_sauce(byte_span(file_bytes, 0, file_bytes.size()), file_bytes.size(), piece.Sauce);
    if (const std::uint64_t comments = sauce_comment_bytes(piece.Sauce))
        take_sauce_comments(piece.Sauce, byte_span(file_bytes, piece.Sauce.TextBytes - comments, comments));
    std::string_view text = file_bytes.substr(0, piece.Sauce.TextBytes);
    text = text.substr(0, text.find(static_cast<char>(CtrlZ)));
    const SavedState saved = start_canvas(piece, text.find('\r') == std::string_view::npos);
    feed_text(byte_span(text, 0, text.size()));
    finish_canvas(saved);
}

bool read_art_file(const std::string& path, ArtPiece& piece, std::string& error)
{
    int open_error = 0;
    const FileDescriptor file = open_regular_file(path, open_error);
    if (!file.is_open()) {
        error = entry_exists(path) && !is_regular_file(path) ? "not a regular file" : std::strerror(open_error);
        return false;
    }
    const off_t file_end = ::lseek(file.fd, 0, SEEK_END);
    const std::uint64_t size = file_end < 0 ? 0 : static_cast<std::uint64_t>(file_end);
    SauceRecord record{};
    const std::size_t record_bytes =
        size >= record.size() ? read_at(file.fd, record.data(), record.size(), size - record.size()) : 0;
    take_sauce({record.data(), record_bytes}, size, piece.Sauce);
    if (const std::uint64_t comments = sauce_comment_bytes(piece.Sauce)) {
        std::vector<std::uint8_t> block(comments);
        if (read_at(file.fd, block.data(), block.size(), piece.Sauce.TextBytes - comments) == block.size())
            take_sauce_comments(piece.Sauce, block);
    }
    std::vector<std::uint8_t> chunk(ChunkBytes);
    // Whether the text holds a carriage return at all, up to its Ctrl-Z.
    bool carriage_return = false;
    for (std::uint64_t at = 0; at < piece.Sauce.TextBytes && !carriage_return;) {
        const std::size_t got =
            read_at(file.fd, chunk.data(), std::min<std::uint64_t>(ChunkBytes, piece.Sauce.TextBytes - at), at);
        if (got == 0) break;
        const auto end = chunk.begin() + static_cast<std::ptrdiff_t>(got);
        const auto stop = std::find(chunk.begin(), end, CtrlZ);
        carriage_return = std::find(chunk.begin(), stop, 13) != stop;
        if (stop != end) break;
        at += got;
    }
    const SavedState saved = start_canvas(piece, !carriage_return);
    for (std::uint64_t at = 0; at < piece.Sauce.TextBytes;) {
        const std::size_t got =
            read_at(file.fd, chunk.data(), std::min<std::uint64_t>(ChunkBytes, piece.Sauce.TextBytes - at), at);
        if (got == 0 || !feed_text({chunk.data(), got})) break;
        at += got;
    }
    finish_canvas(saved);
    return true;
}
