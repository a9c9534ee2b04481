// The text screen operations over the program-wide Screen state.
#include "text_screen.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Console* ActiveConsole = nullptr;

void scroll_up()
{
    for (int i = 0; i < PageCells - ScreenColumns; ++i) Screen.Page[i] = Screen.Page[i + ScreenColumns];
    for (int i = PageCells - ScreenColumns; i < PageCells; ++i)
        Screen.Page[i] = TextCell{32, Screen.CurrentAttribute};
}

void line_feed()
{
    if (Screen.CursorRow < ScreenRows)
        ++Screen.CursorRow;
    else
        scroll_up();
}

// bell_rung: a bell has sounded in this write already. A burst of bells in one text
// sounds once, as one beep: a field holding pasted bells is written again after every
// key, and would otherwise hold each key for a tenth of a second per bell.
void put_character(std::uint8_t character, bool& bell_rung)
{
    switch (character) {
    case 7: // bell: a short beep, the cursor stays
        if (bell_rung) break;
        bell_rung = true;
        tone_on(440);
        wait_ms(100);
        tone_off();
        break;
    case 8: // backspace stops at column 1
        if (Screen.CursorColumn > 1) --Screen.CursorColumn;
        break;
    case 13:
        Screen.CursorColumn = 1;
        break;
    case 10:
        line_feed();
        break;
    default:
        cell_at(Screen.CursorColumn, Screen.CursorRow) = TextCell{character, Screen.CurrentAttribute};
        if (++Screen.CursorColumn > ScreenColumns) {
            Screen.CursorColumn = 1;
            line_feed();
        }
    }
}

// Ctrl-Break is acted on at the next text or keyboard operation: the keyboard buffer
// is emptied, ^C and a line end are written and the program ends with code 255.
void check_break()
{
    if (!console().break_pressed()) return;
    console().flush_keys();
    bool bell_rung = false;
    for (std::uint8_t c : std::string_view("^C\r\n")) put_character(c, bell_rung);
    console().halt(Screen, 255, {});
}

void echo_erase()
{
    bool bell_rung = false;
    for (std::uint8_t c : std::string_view("\x08 \x08")) put_character(c, bell_rung);
}

} // namespace

void start_text_screen(Console& console)
{
    ActiveConsole = &console;
    Screen = ScreenState{};
    Screen.NormalAttribute = cell_at(Screen.CursorColumn, Screen.CursorRow).attribute & 0x7F;
    Screen.CurrentAttribute = Screen.NormalAttribute;
}

Console& console()
{
    assert(ActiveConsole != nullptr);
    return *ActiveConsole;
}

void fill_cells(TextCell* cells, int count, TextCell cell)
{
    // Four cells at a time: GCC compiles a fill of two-byte cells to a loop that stalls
    // on every store, and the ANSI device clears the page at every form feed.
    const TextCell four_cells[4] = {cell, cell, cell, cell};
    std::uint64_t four = 0;
    std::memcpy(&four, four_cells, sizeof four);
    int i = 0;
    for (; i + 4 <= count; i += 4) std::memcpy(static_cast<void*>(cells + i), &four, sizeof four);
    for (; i < count; ++i) cells[i] = cell;
}

void clear_screen()
{
    fill_cells(Screen.Page.data(), PageCells, TextCell{32, Screen.CurrentAttribute});
    Screen.CursorColumn = 1;
    Screen.CursorRow = 1;
    Screen.PageCleared = true;
}

void repaint_screen() { console().repaint(Screen); }

void clear_to_line_end()
{
    for (int column = Screen.CursorColumn; column <= ScreenColumns; ++column)
        cell_at(column, Screen.CursorRow) = TextCell{32, Screen.CurrentAttribute};
}

void goto_cell(int column, int row)
{
    // On the page, or on the sized page where it is larger.
    const int columns = std::max(ScreenColumns, Screen.Sized.Columns);
    const int rows = std::max(ScreenRows, Screen.Sized.Rows);
    if (column < 1 || column > columns || row < 1 || row > rows) return;
    Screen.CursorColumn = column;
    Screen.CursorRow = row;
}

int cursor_column() { return Screen.CursorColumn; }
int cursor_row() { return Screen.CursorRow; }
int console_columns() { return console().columns(); }
int console_rows() { return console().rows(); }
int console_rows_in_font(int scan_lines) { return console().rows_in_font(scan_lines); }

void size_page(int columns, int rows)
{
    if (columns <= 0 || rows <= 0) columns = rows = 0;
    Screen.Sized.Columns = columns;
    Screen.Sized.Rows = rows;
    Screen.Sized.Cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), TextCell{});
    Screen.Sized.Rgb.clear();
}

void sized_page_as_rows(const SizedPage& sized, int rows, std::vector<TextCell>& cells, std::vector<CellRgb>& rgb)
{
    const auto shown = static_cast<std::size_t>(ScreenColumns) * static_cast<std::size_t>(std::max(rows, 0));
    cells.assign(shown, TextCell{32, 7});
    const auto given = static_cast<std::size_t>(sized.Columns) * static_cast<std::size_t>(sized.Rows);
    const bool colours = sized.Rgb.size() == given;
    rgb.assign(colours ? shown : 0, CellRgb{});
    if (sized.Cells.size() != given) return;
    for (int row = 0; row < std::min(sized.Rows, rows); ++row) {
        const auto from = static_cast<std::ptrdiff_t>(row) * sized.Columns;
        const auto to = static_cast<std::ptrdiff_t>(row) * ScreenColumns;
        const int columns = std::min(sized.Columns, ScreenColumns);
        std::copy_n(sized.Cells.begin() + from, columns, cells.begin() + to);
        if (colours) std::copy_n(sized.Rgb.begin() + from, columns, rgb.begin() + to);
    }
}

void set_sized_rgb(int column, int row, CellRgb colours)
{
    SizedPage& sized = Screen.Sized;
    if (sized.Rgb.size() != sized.Cells.size()) sized.Rgb.assign(sized.Cells.size(), CellRgb{});
    sized.Rgb[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(sized.Columns) +
              static_cast<std::size_t>(column - 1)] = colours;
}

void set_text_colour(int colour)
{
    const int foreground = colour & 0x0F;
    const int blink = (colour & 0xF0) != 0 ? 0x80 : 0;
    Screen.CurrentAttribute = static_cast<std::uint8_t>((Screen.CurrentAttribute & 0x70) | blink | foreground);
}

void set_text_background(int colour)
{
    Screen.CurrentAttribute = static_cast<std::uint8_t>((Screen.CurrentAttribute & 0x8F) | ((colour & 7) << 4));
}

void restore_normal_attribute() { Screen.CurrentAttribute = Screen.NormalAttribute; }

void write_text(std::uint8_t character)
{
    check_break();
    bool bell_rung = false;
    put_character(character, bell_rung);
}

void write_text(std::string_view text)
{
    check_break();
    bool bell_rung = false;
    for (char c : text) put_character(static_cast<std::uint8_t>(c), bell_rung);
}

void write_line(std::string_view text)
{
    write_text(text);
    bool bell_rung = false;
    put_character(13, bell_rung);
    put_character(10, bell_rung);
}

void wait_ms(int duration_ms) { console().sleep_ms(Screen, duration_ms); }

bool key_waiting() { return Screen.ScanPending || console().key_available(Screen); }
bool typed_ahead() { return console().typed_ahead(Screen); }

std::uint8_t read_key()
{
    if (Screen.ScanPending) {
        Screen.ScanPending = false;
        return Screen.PendingScan;
    }
    check_break();
    const Key key = console().next_key(Screen);
    if (key.character != 0) return key.character;
    if (key.scan == 0) { // a break key has neither code
        check_break();
        return 3;
    }
    Screen.ScanPending = true;
    Screen.PendingScan = key.scan;
    return 0;
}

BoundedText<126> read_line()
{
    BoundedText<126> line{};
    for (;;) {
        const std::uint8_t key = read_key();
        switch (key) {
        case 13:
            write_text(std::string_view("\r\n"));
            Screen.PreviousLine = line;
            return line;
        case 8:
        case 19:
            if (!line.empty()) {
                --line.length;
                echo_erase();
            }
            break;
        case 27:
        case 1:
            while (!line.empty()) {
                --line.length;
                echo_erase();
            }
            break;
        case 4: // copy one character of the previous line from this position
        case 6: // copy the rest of the previous line
            while (line.size() < Screen.PreviousLine.size() && !line.full()) {
                const std::uint8_t copied = Screen.PreviousLine[line.size()];
                line.append(copied);
                write_text(copied);
                if (key == 4) break;
            }
            break;
        default:
            if (key >= 32 && !line.full()) {
                line.append(key);
                write_text(key);
            }
        }
    }
}

void set_cursor_visible(bool visible) { Screen.CursorVisible = visible; }

void read_dac_block(Palette& palette) { palette = Screen.Registers; }
void write_dac_block(const Palette& palette) { Screen.Registers = palette; }

void tone_on(int frequency_hz) { console().tone_on(frequency_hz); }
void tone_off() { console().tone_off(); }

void runtime_error_exit(int error_number) { runtime_error_exit(error_number, {}); }

void runtime_error_exit(int error_number, std::string_view note)
{
    std::string message(note);
    if (!message.empty()) message += '\n';
    message += "Runtime error " + std::to_string(error_number);
    console().halt(Screen, error_number, message);
    std::abort(); // halt never returns; the compiler does not know that of a virtual call
}
