// Controls and sequences carried out on the page: cursor moves clamped to the page,
// erasing in the writing attribute, rows and cells inserted and deleted within the
// page, the new row at the bottom, the saved position and the modes.
#include "ansi_commands.h"

#include <algorithm>
#include <cstring>

#include "ansi_rendition.h"

namespace {

// Applies glyphs, control bytes and finished sequences to the page, with the cursor held as
// zero-based positions inside it. Glyphs are stored and advance through the same next-row step
// that line feeds use, while commands read the numbers already parsed into the state and either
// move the cursor or call the erase, shift and scroll helpers. Those helpers treat the character
// cells and the optional Rgb plane as a pair, so a cell and its 24-bit colours change together.
// RowEnteredByWrap links the paths: a wrap sets it, and a line feed, a page clear or a command
// that changes the row resets it.
int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// A space (32) in the attribute current at the time of the call, so an erase after a colour change
// paints the new background.
TextCell blank_cell(const AnsiState& state) { return TextCell{32, state.Attribute}; }

// Cells from..to (exclusive) of a row blanked in the writing attribute and colours.
void erase_in_row(const AnsiState& state, AnsiPage& page, int row0, int from, int to)
{
    // An empty span returns before want_rgb, so an erase that touches no cell never causes a
    // colour plane to be asked for.
    if (from >= to) return;
    // This comes before the null test below because it may give the page its Rgb plane, and the
    // erased cells then need their colours in it.
    want_rgb(state, page);
    fill_cells(page_row(page, row0) + from, to - from, blank_cell(state));
    // Without this the erased cells would keep the 24-bit colours of whatever stood there before.
    if (page.Rgb != nullptr) std::fill(page_rgb_row(page, row0) + from, page_rgb_row(page, row0) + to, state.Colours);
}

// The range is half open and may be empty: with the cursor on the last row, erase_display passes
// Rows to Rows and nothing happens.
void erase_rows(const AnsiState& state, AnsiPage& page, int from, int to)
{
    for (int row0 = from; row0 < to; ++row0) erase_in_row(state, page, row0, 0, page.Columns);
}

void copy_row(AnsiPage& page, int from, int to)
{
    std::memmove(static_cast<void*>(page_row(page, to)), page_row(page, from), sizeof(TextCell) * static_cast<std::size_t>(page.Columns));
    // The colours travel with their cells; a row moved without them would show in the colours of
    // the row it replaced.
    if (page.Rgb != nullptr)
        std::memmove(static_cast<void*>(page_rgb_row(page, to)), page_rgb_row(page, from), sizeof(CellRgb) * static_cast<std::size_t>(page.Columns));
}

// Erases first and then homes the cursor. Cleared is only ever set here, and the device's
// give_back passes it on to the text screen.
void clear_whole_page(AnsiState& state, AnsiPage& page)
{
    erase_rows(state, page, 0, page.Rows);
    page.Column0 = page.Row0 = 0;
    page.Cleared = true;
    state.RowEnteredByWrap = false;
}

// A count: at least 1, and only the bits the dialect keeps (256 moves by 0 in 1995).
int count_of(const AnsiDialect& dialect, int value) { return (value < 1 ? 1 : value) & dialect.CountMask; }

// A 1-based place in 1..limit as a 0-based one; 0 and missing are 1.
int place_of(int value, int limit) { return clamp(value, 1, limit) - 1; }

// Rounds down to a tab stop, then adds whole stops: column 3 goes to 8, and column 8 goes to 16.
// In 80 columns, column 77 gives 72 + 8 = 80, which is held at 79, so a tab never leaves its row.
void tab_forward(AnsiPage& page, int stops)
{
    page.Column0 = std::min(page.Column0 / 8 * 8 + 8 * stops, page.Columns - 1);
}

// The top `count` rows leave the page as on a scroll (so a canvas keeps them), the rows
// coming in blank in the writing attribute.
void scroll_up(AnsiState& state, AnsiPage& page, int count)
{
    // After page.Rows new rows the whole page is blank, so a larger count would only push blank
    // rows out.
    count = std::min(count, page.Rows);
    // Put back after the loop, so the cursor's row survives the scroll whatever NewRow does to it.
    const int row0 = page.Row0;
    for (int i = 0; i < count && !page.Stopped; ++i) {
        // The row arrives as a plain space in attribute 7 and is repainted below, because a
        // TextCell cannot carry the 24-bit colours that erase_rows also writes.
        page.NewRow(page, TextCell{32, 7});
        // NewRow can stop the page; then no more cells are touched and the loop ends.
        if (!page.Stopped) erase_rows(state, page, page.Rows - 1, page.Rows);
    }
    page.Row0 = row0;
}

void scroll_down(AnsiState& state, AnsiPage& page, int from_row, int count)
{
    // At most the rows from from_row to the bottom, so the erase below stays on the page.
    count = std::min(count, page.Rows - from_row);
    // Runs from the bottom up so that no row is overwritten before it has been copied. With 25
    // rows, from_row 5 and count 2, row 22 goes to 24 first and row 5 goes to 7 last, and rows 5
    // and 6 are then blanked.
    for (int row0 = page.Rows - 1; row0 >= from_row + count; --row0) copy_row(page, row0 - count, row0);
    erase_rows(state, page, from_row, from_row + count);
}

void delete_rows(AnsiState& state, AnsiPage& page, int from_row, int count)
{
    count = std::min(count, page.Rows - from_row);
    // Runs from the top down, the reverse of scroll_down, for the same reason. With 25 rows,
    // from_row 20 and count 2, rows 22 to 24 move to 20 to 22, and rows 23 and 24 are blanked. The
    // deleted rows are overwritten without passing through NewRow.
    for (int row0 = from_row; row0 + count < page.Rows; ++row0) copy_row(page, row0 + count, row0);
    erase_rows(state, page, page.Rows - count, page.Rows);
}

void shift_cells(AnsiState& state, AnsiPage& page, int count, bool right)
{
    const int column = page.Column0;
    // Limited to the cells from the cursor to the right edge, which keeps moved from going below
    // zero before its cast to an unsigned type.
    count = std::min(count, page.Columns - column);
    TextCell* cells = page_row(page, page.Row0);
    const auto moved = static_cast<std::size_t>(page.Columns - column - count);
    // With 80 columns, the cursor at 10 and a count of 3, 67 cells move: an insert takes 10..76 to
    // 13..79, a delete takes 13..79 to 10..76.
    const int from = right ? column : column + count;
    const int to = right ? column + count : column;
    // Source and destination overlap whenever the shift is shorter than the run, so this has to be
    // memmove.
    std::memmove(static_cast<void*>(cells + to), cells + from, sizeof(TextCell) * moved);
    if (page.Rgb != nullptr) {
        CellRgb* rgb = page_rgb_row(page, page.Row0);
        std::memmove(static_cast<void*>(rgb + to), rgb + from, sizeof(CellRgb) * moved);
    }
    // The blanking follows the move because the cells an insert blanks are the first ones the move
    // reads. In the example above, an insert blanks 10..12 and a delete blanks 77..79.
    if (right)
        erase_in_row(state, page, page.Row0, column, column + count);
    else
        erase_in_row(state, page, page.Row0, page.Columns - count, page.Columns);
}

void erase_display(AnsiState& state, AnsiPage& page, int how)
{
    const int row0 = page.Row0;
    // Any other number erases nothing. Only 2 moves the cursor.
    switch (how) {
    case 0: // from the cursor to the end of the page
        erase_in_row(state, page, row0, page.Column0, page.Columns);
        erase_rows(state, page, row0 + 1, page.Rows);
        break;
    case 1: // from the top of the page to the cursor, the cursor's cell included
        erase_rows(state, page, 0, row0);
        // The end is exclusive, so the + 1 takes in the cursor's own cell.
        erase_in_row(state, page, row0, 0, page.Column0 + 1);
        break;
    case 2: // all, and the cursor home, as ANSI.SYS and ansilove do
        clear_whole_page(state, page);
        break;
    }
}

void erase_line(AnsiState& state, AnsiPage& page, int how)
{
    // The cursor stays where it is in all three cases, and any other number does nothing.
    switch (how) {
    case 0: erase_in_row(state, page, page.Row0, page.Column0, page.Columns); break;
    case 1: erase_in_row(state, page, page.Row0, 0, page.Column0 + 1); break;
    case 2: erase_in_row(state, page, page.Row0, 0, page.Columns); break;
    }
}

void set_modes(AnsiState& state, AnsiPage& page, bool on)
{
    if (!state.SequencePrivate) return; // ANSI modes (insert, line feed/new line): none kept
    // Each number is looked at in turn, so one sequence can switch several modes: ?7;33h turns on
    // both wrap and iCE colours.
    for (int i = 0; i < state.Numbers.Count; ++i) {
        const int mode = state.Numbers[i];
        if (mode == 7) state.Wrap = on;              // auto-wrap
        if (mode == 33) page.IceColours = on;        // iCE colours, as SyncTERM and PabloDraw write it
    }
}

} // namespace

// The column is left alone, so callers that want the start of the row set it before calling. On
// the bottom row the cursor's row is not advanced here; the page is asked for a new row instead,
// and its answer is returned.
bool cursor_to_next_row(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page)
{
    if (page.Row0 < page.Rows - 1) {
        ++page.Row0;
        return true;
    }
    return page.NewRow(page, dialect.RowsTakeTheAttribute ? blank_cell(state) : TextCell{32, 7});
}

void put_glyph(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    // Has to precede the null test on Rgb, or the first glyph in a 24-bit colour would lose that
    // colour.
    want_rgb(state, page);
    page_row(page, page.Row0)[page.Column0] = TextCell{c, state.Attribute};
    if (page.Rgb != nullptr) page_rgb_row(page, page.Row0)[page.Column0] = state.Colours;
    // With wrap off, the cursor stays in the last column and each further glyph overwrites the
    // same cell.
    if (page.Column0 < page.Columns - 1) {
        ++page.Column0;
    } else if (state.Wrap) {
        // The wrap takes place as soon as the last cell is filled, not when the next glyph comes:
        // after column 79 of 80 the cursor is already at column 0 of the next row.
        page.Column0 = 0;
        state.RowEnteredByWrap = true;
        cursor_to_next_row(dialect, state, page);
    }
}

void carry_out_control(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, AnsiControl control)
{
    switch (control) {
    case AnsiControl::glyph: break; // put_glyph's
    case AnsiControl::bell:
        if (page.Bell != nullptr) page.Bell(page);
        break;
    case AnsiControl::backspace:
        if (page.Column0 > 0) --page.Column0;
        break;
    case AnsiControl::backspace_up:
        if (page.Column0 > 0) {
            --page.Column0;
        } else if (page.Row0 > 0) {
            // Only reached at column 0 below the top row; at the home position the byte does
            // nothing.
            page.Column0 = page.Columns - 1;
            --page.Row0;
            state.RowEnteredByWrap = false;
        }
        break;
    case AnsiControl::tab: tab_forward(page, 1); break;
    case AnsiControl::new_line:
        page.Column0 = 0;
        [[fallthrough]];
    case AnsiControl::line_feed:
        cursor_to_next_row(dialect, state, page);
        // Cleared here without comparing rows, because a line feed on the bottom row can scroll
        // the page while Row0 stays the same.
        state.RowEnteredByWrap = false;
        break;
    case AnsiControl::carriage_return: page.Column0 = 0; break;
    case AnsiControl::clear_page: clear_whole_page(state, page); break;
    // Only the mode changes; the next byte is then looked up in the dialect's Escapes table.
    case AnsiControl::escape: state.Mode = AnsiMode::escape; break;
    case AnsiControl::end_of_text: state.Ended = true; break;
    }
}

void carry_out_command(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, AnsiCommand command)
{
    // ESC 7 and ESC 8 come through here too, so a flag still set from a sequence would block them
    // as well.
    if (state.SequenceIgnored) return;
    // A private mark changes the meaning of a final byte, so ?2J does not clear the page.
    if (state.SequencePrivate && command != AnsiCommand::set_mode && command != AnsiCommand::reset_mode) return;
    const AnsiNumbers& numbers = state.Numbers;
    const int last_column = page.Columns - 1;
    const int last_row = page.Rows - 1;
    const int row_before = page.Row0;
    // References, not copies: moves made by the helpers called below show up in column and row,
    // which the comparison at the end relies on.
    int& column = page.Column0;
    int& row = page.Row0;
    switch (command) {
    case AnsiCommand::none: break;
    case AnsiCommand::cursor_up: row = clamp(row - count_of(dialect, numbers[0]), 0, last_row); break;
    case AnsiCommand::cursor_down: row = clamp(row + count_of(dialect, numbers[0]), 0, last_row); break;
    case AnsiCommand::cursor_forward: column = clamp(column + count_of(dialect, numbers[0]), 0, last_column); break;
    case AnsiCommand::cursor_back: column = clamp(column - count_of(dialect, numbers[0]), 0, last_column); break;
    case AnsiCommand::next_line:
        row = clamp(row + count_of(dialect, numbers[0]), 0, last_row);
        column = 0;
        break;
    case AnsiCommand::previous_line:
        row = clamp(row - count_of(dialect, numbers[0]), 0, last_row);
        column = 0;
        break;
    case AnsiCommand::column_absolute: column = place_of(numbers[0], page.Columns); break;
    case AnsiCommand::row_absolute: row = place_of(numbers[0], page.Rows); break;
    case AnsiCommand::position:
        // Each part is clamped by itself: 99;200 on a page of 25 rows and 80 columns gives row 24,
        // column 79, zero-based.
        row = place_of(numbers[0], page.Rows);
        column = place_of(numbers[1], page.Columns);
        break;
    case AnsiCommand::position_on_page: { // the low 8 bits of each; off the page, nothing
        // With a mask of 0xFF, 257 becomes 1 and is a valid row, while 256 becomes 0 and fails the
        // test. Both parts must fit or neither is used.
        const int to_row = count_of(dialect, numbers[0]);
        const int to_column = count_of(dialect, numbers[1]);
        if (to_row >= 1 && to_row <= page.Rows && to_column >= 1 && to_column <= page.Columns) {
            row = to_row - 1;
            column = to_column - 1;
        }
        break;
    }
    case AnsiCommand::tab_forward: tab_forward(page, count_of(dialect, numbers[0])); break;
    case AnsiCommand::erase_display: erase_display(state, page, numbers[0]); break;
    case AnsiCommand::clear_for_2:
        if (numbers[0] == 2) clear_whole_page(state, page);
        break;
    case AnsiCommand::erase_line: erase_line(state, page, numbers[0]); break;
    case AnsiCommand::erase_line_end: erase_line(state, page, 0); break;
    case AnsiCommand::insert_lines: scroll_down(state, page, row, count_of(dialect, numbers[0])); break;
    case AnsiCommand::delete_lines: // at the top, the rows leave as on a scroll
        if (row == 0)
            scroll_up(state, page, count_of(dialect, numbers[0]));
        else
            delete_rows(state, page, row, count_of(dialect, numbers[0]));
        break;
    case AnsiCommand::insert_cells: shift_cells(state, page, count_of(dialect, numbers[0]), true); break;
    case AnsiCommand::delete_cells: shift_cells(state, page, count_of(dialect, numbers[0]), false); break;
    case AnsiCommand::erase_cells:
        erase_in_row(state, page, row, column, std::min(page.Columns, column + count_of(dialect, numbers[0])));
        break;
    case AnsiCommand::scroll_up: scroll_up(state, page, count_of(dialect, numbers[0])); break;
    case AnsiCommand::scroll_down: scroll_down(state, page, 0, count_of(dialect, numbers[0])); break;
    case AnsiCommand::rendition: set_art_rendition(state); break;
    case AnsiCommand::rendition_1995: set_rendition_1995(state); break;
    case AnsiCommand::save_position:
        // Stored 1-based so that 0 can mean that nothing has been saved.
        state.SavedColumn = static_cast<std::int16_t>(column + 1);
        state.SavedRow = static_cast<std::int16_t>(row + 1);
        break;
    case AnsiCommand::restore_position: // the saved position stays saved
        if (state.SavedColumn > 0 && state.SavedRow > 0) {
            column = clamp(state.SavedColumn - 1, 0, last_column);
            row = clamp(state.SavedRow - 1, 0, last_row);
        }
        break;
    case AnsiCommand::set_mode: set_modes(state, page, true); break;
    case AnsiCommand::reset_mode: set_modes(state, page, false); break;
    case AnsiCommand::true_colour: set_true_colour(state); break;
    }
    // Compares the outcome rather than the command, so moving up on the top row, or moving along
    // the row, leaves the flag as it was.
    if (row != row_before) state.RowEnteredByWrap = false;
}
