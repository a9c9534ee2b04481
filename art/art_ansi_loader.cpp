// The ANSI loader, for now over the release viewer's device: an 80-column canvas is
// drawn by the device itself on the text page (swapped in around each chunk), a wider
// one by the placement rules below on a page of its own width. Line feeds start a new
// line, as ansilove and a terminal under `cat` show them.
#include "art_ansi_loader.h"

#include <algorithm>
#include <cstring>

#include "art_loader_state.h"

namespace {

constexpr std::uint8_t CtrlZ = 26;

AnsiArtState* Build = nullptr;
ArtCanvas* Canvas = nullptr;

int row_limit() { return ArtRowCap - ScreenRows - 1; } // room for the last page and the mark

void keep_row(const TextCell* row)
{
    if (Canvas->Cut) return;
    Canvas->Cells.insert(Canvas->Cells.end(), row, row + Canvas->Columns);
    ++Canvas->Rows;
    if (Canvas->Rows >= row_limit()) Canvas->Cut = true;
}

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

TextCell& wide_cell(int column, int row)
{
    return Build->page[static_cast<std::size_t>(row * Canvas->Columns + column)];
}

void wide_scroll()
{
    const auto columns = static_cast<std::ptrdiff_t>(Canvas->Columns);
    keep_row(Build->page.data());
    std::copy(Build->page.begin() + columns, Build->page.end(), Build->page.begin());
    std::fill(Build->page.end() - columns, Build->page.end(), TextCell{32, Screen.CurrentAttribute});
}

void wide_put(std::uint8_t c)
{
    wide_cell(Build->column, Build->row) = TextCell{c, Screen.CurrentAttribute};
    if (Build->column < Canvas->Columns - 1) {
        ++Build->column;
    } else if (Build->row < ScreenRows - 1) {
        Build->column = 0;
        ++Build->row;
    } else {
        wide_scroll();
        Build->column = 0;
    }
}

void wide_clear()
{
    std::fill(Build->page.begin(), Build->page.end(), TextCell{32, Screen.CurrentAttribute});
    Build->column = Build->row = 0;
}

int wide_count()
{
    const int count = next_param();
    return (count < 1 ? 1 : count) & 0xFF;
}

void wide_command(std::uint8_t final_letter)
{
    const int last_column = Canvas->Columns - 1;
    switch (final_letter) {
    case 'A': Build->row = clamp(Build->row - wide_count(), 0, ScreenRows - 1); break;
    case 'B': Build->row = clamp(Build->row + wide_count(), 0, ScreenRows - 1); break;
    case 'C': Build->column = clamp(Build->column + wide_count(), 0, last_column); break;
    case 'D': Build->column = clamp(Build->column - wide_count(), 0, last_column); break;
    case 'H':
    case 'f': {
        int row = next_param();
        int column = next_param();
        row = (row < 1 ? 1 : row) & 0xFF;
        column = (column < 1 ? 1 : column) & 0xFF;
        if (row <= ScreenRows && column <= Canvas->Columns) {
            Build->row = row - 1;
            Build->column = column - 1;
        }
        break;
    }
    case 'J':
        if (next_param() == 2) wide_clear();
        break;
    case 'K':
        for (int column = Build->column; column <= last_column; ++column)
            wide_cell(column, Build->row) = TextCell{32, Screen.CurrentAttribute};
        break;
    case 's':
        AnsiDevice.SavedColumn = static_cast<std::int16_t>(Build->column + 1);
        AnsiDevice.SavedRow = static_cast<std::int16_t>(Build->row + 1);
        break;
    case 'u':
        if (AnsiDevice.SavedColumn > 0 && AnsiDevice.SavedRow > 0) {
            Build->column = std::min<int>(AnsiDevice.SavedColumn, Canvas->Columns) - 1;
            Build->row = AnsiDevice.SavedRow - 1;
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
    if (Build->in_sequence) {
        if (is_final_letter(c)) {
            wide_command(c);
            Build->in_sequence = false;
        } else if ((c >= '0' && c <= '9') || c == ';') {
            if (AnsiDevice.AnsiParams.size() < 255)
                AnsiDevice.AnsiParams.append(c);
            else
                Build->in_sequence = false;
        } else {
            Build->in_sequence = false;
        }
    } else if (c < 32) {
        switch (c) {
        case 7: break; // the art view is silent
        case 8:
            if (Build->column > 0) {
                --Build->column;
            } else if (Build->row > 0) {
                Build->column = Canvas->Columns - 1;
                --Build->row;
            }
            break;
        case 10:
            if (Build->row < ScreenRows - 1)
                ++Build->row;
            else
                wide_scroll();
            break;
        case 12: wide_clear(); break;
        case 13: Build->column = 0; break;
        case 27:
            if (Build->previous == 27) wide_put(27);
            break;
        default: wide_put(c);
        }
    } else if (Build->previous == 27) {
        if (c == '[') {
            Build->in_sequence = true;
            AnsiDevice.AnsiParams.clear();
        } else {
            wide_put(27);
            wide_put(c);
        }
    } else {
        wide_put(c);
    }
    Build->previous = c;
}

void write_art_char(std::uint8_t c)
{
    if (Build->wide) {
        wide_write_char(c);
    } else if (c == 7 && !AnsiDevice.InSequence) {
        AnsiDevice.PreviousChar = 7; // all a bell does to the device but sound
    } else {
        ansi_write_char(c);
    }
}

bool special_byte(std::uint8_t c) { return c == CtrlZ || c == 7 || c == 10; }

// Feeds text bytes; false at the text's end (a Ctrl-Z) or once the canvas is cut. On
// an 80-column canvas the runs between special bytes go to the device whole.
bool feed_text(std::span<const std::uint8_t> bytes)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !Build->wide && !special_byte(bytes[i])) continue;
        if (!Build->wide && i > run) ansi_write({reinterpret_cast<const char*>(bytes.data()) + run, i - run});
        run = i + 1;
        if (i < bytes.size() && bytes[i] == CtrlZ) Build->ended = true;
        if (i == bytes.size() || bytes[i] == CtrlZ || Canvas->Cut) return i == bytes.size() && !Canvas->Cut;
        if (bytes[i] == 10) write_art_char(13);
        write_art_char(bytes[i]);
    }
    return !Canvas->Cut;
}

void keep_scrolled_row(const TextCell* row) { keep_row(row); }

// The art's screen and device in place of the viewer's, for the length of a chunk.
struct Swapped {
    ScreenState screen;
    AnsiTextDevice device;
    explicit Swapped(ArtLoad& load)
        : screen(Screen), device(AnsiDevice)
    {
        Build = &load.Loader->Ansi;
        Canvas = &load.Piece->Canvas;
        Screen = Build->screen;
        AnsiDevice = Build->device;
        AnsiDevice.RowScrolledOff = Build->wide ? nullptr : keep_scrolled_row;
    }
    ~Swapped()
    {
        Build->screen = Screen;
        Build->device = AnsiDevice;
        Screen = screen;
        AnsiDevice = device;
        Build = nullptr;
        Canvas = nullptr;
    }
    Swapped(const Swapped&) = delete;
    Swapped& operator=(const Swapped&) = delete;
};

} // namespace

void start_ansi_art(ArtLoad& load)
{
    ArtPiece& piece = *load.Piece;
    const int declared = sauce_columns(piece.Sauce);
    start_canvas(piece.Canvas, declared > ScreenColumns && declared <= ArtMaxColumns ? declared : ScreenColumns,
                 piece.Sauce);
    AnsiArtState& build = load.Loader->Ansi;
    build = AnsiArtState{};
    build.wide = piece.Canvas.Columns > ScreenColumns;
    if (build.wide) build.page.assign(static_cast<std::size_t>(piece.Canvas.Columns * ScreenRows), TextCell{32, 7});
    build.screen.Page = blank_page();
    build.screen.CurrentAttribute = build.screen.NormalAttribute = 7;
}

bool take_ansi_art(ArtLoad& load, std::span<const std::uint8_t> chunk)
{
    const Swapped swapped(load);
    return feed_text(chunk) && !Build->ended;
}

int ansi_art_rows_final(const ArtLoad& load) { return load.Piece->Canvas.Rows; }

void finish_ansi_art(ArtLoad& load)
{
    ArtCanvas& canvas = load.Piece->Canvas;
    AnsiArtState& build = load.Loader->Ansi;
    const int kept = canvas.Rows;
    if (!canvas.Cut) {
        const TextCell* page = build.wide ? build.page.data() : build.screen.Page.data();
        canvas.Cells.insert(canvas.Cells.end(), page, page + canvas.Columns * ScreenRows);
        canvas.Rows += ScreenRows;
    }
    finish_canvas(canvas, kept);
}
