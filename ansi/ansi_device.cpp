// The ANSI text device's interpreter. Parameters are kept as raw text until the final
// letter and read then into a list of numbers, by next_param one at a time in the byte
// path and in one pass in ansi_write; every placement is clamped to the page.
// Internally the cursor counts from 0 (col0 0-79, row0 0-24); the text screen's
// operations count from 1.
#include "ansi_device.h"

#include <array>
#include <cassert>
#include <cstring>

#include "text_screen.h"

namespace {

constexpr int LastCol0 = ScreenColumns - 1;
constexpr int LastRow0 = ScreenRows - 1;

int col0() { return Screen.CursorColumn - 1; }
int row0() { return Screen.CursorRow - 1; }
void place0(int column0, int r0)
{
    Screen.CursorColumn = column0 + 1;
    Screen.CursorRow = r0 + 1;
}
int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// ANSI colour number (0 black, 1 red, ... 7 white) to attribute colour.
constexpr std::array<std::uint8_t, 8> ColourMap = {0, 4, 2, 6, 1, 5, 3, 7};

// The numbers of one sequence's parameter text, in order; a number the text does not
// hold reads as 0. 255 characters hold at most 255 numbers. Only the first `count`
// values are ever written or read, so the record is left uninitialised.
struct SequenceNumbers {
    int count = 0;
    std::array<std::int16_t, 256> values;
    int operator[](int index) const { return index < count ? values[index] : 0; }
};

// The byte path's reading: next_param until the text is used up.
SequenceNumbers numbers_by_next_param()
{
    SequenceNumbers numbers;
    while (!AnsiDevice.AnsiParams.empty()) numbers.values[numbers.count++] = static_cast<std::int16_t>(next_param());
    return numbers;
}

// A cursor count, or a position part for "H" and "f": at least 1, and only its low 8
// bits (256 moves by 0).
int cursor_count(int value)
{
    if (value < 1) value = 1;
    return value & 0xFF;
}

// What each value of "m" (its low 8 bits) does to the attribute A, as A := (A and
// keep) or set; 7 (swap the colours) and 8 (hidden) are not of that form and keep all.
struct AttributeChange {
    std::uint8_t keep = 0xFF;
    std::uint8_t set = 0;
};
constexpr std::array<AttributeChange, 256> AttributeChanges = [] {
    std::array<AttributeChange, 256> changes{};
    changes[0] = {0x00, 0x07};
    changes[1] = {0xFF, 0x08}; // bright foreground
    changes[2] = {0xF7, 0x00};
    changes[5] = changes[6] = {0xFF, 0x80}; // blink
    for (int colour = 0; colour < 8; ++colour) {
        changes[30 + colour] = {0xF8, ColourMap[colour]}; // the bright bit stays
        changes[40 + colour] = {0x8F, static_cast<std::uint8_t>(ColourMap[colour] << 4)}; // the blink bit stays
    }
    return changes;
}();

void set_graphic_rendition(const SequenceNumbers& numbers)
{
    if (numbers.count == 0) {
        restore_normal_attribute();
        return;
    }
    int a = Screen.CurrentAttribute;
    for (int i = 0; i < numbers.count; ++i) {
        const int v = numbers.values[i] < 0 ? 0 : numbers.values[i] & 0xFF;
        if (v == 7) { // swap the colours; bright and blink stay in place
            a = (a & 0x88) | ((a & 7) << 4) | ((a >> 4) & 7);
        } else if (v == 8) { // hidden: foreground becomes the background colour
            a = ((a >> 4) & 7) * 0x11;
        } else {
            a = (a & AttributeChanges[v].keep) | AttributeChanges[v].set;
        }
    }
    Screen.CurrentAttribute = static_cast<std::uint8_t>(a);
}

void carry_out(std::uint8_t final_letter, const SequenceNumbers& numbers)
{
    const int row_before = Screen.CursorRow;
    switch (final_letter) {
    case 'A': // up, clamped at the top
        place0(col0(), clamp(row0() - cursor_count(numbers[0]), 0, LastRow0));
        break;
    case 'B': // down, clamped at the bottom
        place0(col0(), clamp(row0() + cursor_count(numbers[0]), 0, LastRow0));
        break;
    case 'C': // forward, clamped at the right edge
        place0(clamp(col0() + cursor_count(numbers[0]), 0, LastCol0), row0());
        break;
    case 'D': // back, clamped at the left edge
        place0(clamp(col0() - cursor_count(numbers[0]), 0, LastCol0), row0());
        break;
    case 'H': // position, row first; off the page leaves the cursor where it was
    case 'f':
        goto_cell(cursor_count(numbers[1]), cursor_count(numbers[0]));
        break;
    case 'J': // only "2" clears; erasing to or from the cursor is not supported
        if (numbers[0] == 2) {
            clear_screen();
            AnsiDevice.RowEnteredByWrap = false;
        }
        break;
    case 'K': // to the end of the line whatever the parameters say
        clear_to_line_end();
        break;
    case 'm':
        set_graphic_rendition(numbers);
        break;
    case 's':
        AnsiDevice.SavedColumn = static_cast<std::int16_t>(cursor_column());
        AnsiDevice.SavedRow = static_cast<std::int16_t>(cursor_row());
        break;
    case 'u': // the saved position stays saved
        if (AnsiDevice.SavedColumn > 0 && AnsiDevice.SavedRow > 0)
            goto_cell(AnsiDevice.SavedColumn, AnsiDevice.SavedRow);
        break;
    }
    if (Screen.CursorRow != row_before) AnsiDevice.RowEnteredByWrap = false;
}

bool is_final_letter(std::uint8_t c)
{
    switch (c) {
    case 'A': case 'B': case 'C': case 'D': case 'H': case 'f':
    case 'J': case 'K': case 'm': case 's': case 'u':
        return true;
    default:
        return false;
    }
}

bool is_parameter(std::uint8_t c) { return (c >= '0' && c <= '9') || c == ';'; }

// Outside a sequence the parameter text is never read, so it is kept empty there.
void end_sequence()
{
    AnsiDevice.InSequence = false;
    AnsiDevice.AnsiParams.clear();
}

void continue_sequence(std::uint8_t c)
{
    if (is_final_letter(c)) {
        carry_out(c, numbers_by_next_param());
        end_sequence();
    } else if (is_parameter(c)) {
        if (AnsiDevice.AnsiParams.size() < 255)
            AnsiDevice.AnsiParams.append(c);
        else
            end_sequence(); // overlong: the byte is dropped
    } else {
        end_sequence(); // anything else ends the sequence, dropped
    }
}

// A bell holds everything for a tenth of a second. Bells that follow one another with
// less than that between them sound once: binary data holds a bell in every 256 bytes
// or so, and would otherwise keep the viewer beeping for minutes.
void ring_bell()
{
    constexpr std::uint32_t Tone_ms = 100;
    if (AnsiDevice.BellRung && console().now_ms() - AnsiDevice.BellEnded_ms < Tone_ms) return;
    tone_on(440);
    wait_ms(Tone_ms);
    tone_off();
    AnsiDevice.BellRung = true;
    AnsiDevice.BellEnded_ms = console().now_ms();
}

void control_character(std::uint8_t c)
{
    switch (c) {
    case 7:
        ring_bell();
        break;
    case 8: // back one cell without erasing, to the end of the row above at column 0
        if (col0() > 0) {
            place0(col0() - 1, row0());
        } else if (row0() > 0) {
            place0(LastCol0, row0() - 1);
            AnsiDevice.RowEnteredByWrap = false;
        }
        break;
    case 10: // line feed keeps the column
        if (row0() < LastRow0)
            place0(col0(), row0() + 1);
        else
            scroll_page_up();
        AnsiDevice.RowEnteredByWrap = false;
        break;
    case 12:
        clear_screen();
        AnsiDevice.RowEnteredByWrap = false;
        break;
    case 13:
        place0(0, row0());
        break;
    case 27: // a second ESC shows the first; a lone one waits for its '['
        if (AnsiDevice.PreviousChar == 27) put_cell(27);
        break;
    default: // a glyph, tab included
        put_cell(c);
    }
}

} // namespace

void start_ansi_device()
{
    // No display here needs the snow check of old colour adapters: the page is ordinary
    // memory that the console copies to the display itself, so cells are stored at once.
    AnsiDevice = AnsiTextDevice{};
}

void assign_ansi(TextChannel& channel)
{
    channel = TextChannel{};
    channel.Bound = true;
}

void rewrite_channel(TextChannel& channel)
{
    assert(channel.Bound);
    channel.Open = true;
}

void write_channel(TextChannel& channel, std::string_view text)
{
    assert(channel.Open);
    if (!channel.Open) return;
    ansi_write(text);
}

void write_line_channel(TextChannel& channel, std::string_view text)
{
    assert(channel.Open);
    if (!channel.Open) return;
    ansi_write(text);
    ansi_write("\r\n");
}

void close_channel(TextChannel& channel) { channel.Open = false; }

void ansi_write_char(std::uint8_t c)
{
    if (AnsiDevice.InSequence) {
        continue_sequence(c);
    } else if (c < 32) {
        control_character(c);
    } else if (AnsiDevice.PreviousChar == 27) {
        if (c == '[') {
            AnsiDevice.InSequence = true;
            AnsiDevice.AnsiParams.clear();
        } else { // ESC not followed by '[' shows as its glyph
            put_cell(27);
            put_cell(c);
        }
    } else {
        put_cell(c);
    }
    AnsiDevice.PreviousChar = c;
}

void put_cell(std::uint8_t c)
{
    Screen.Page[row0() * ScreenColumns + col0()] = TextCell{c, Screen.CurrentAttribute};
    if (col0() < LastCol0) {
        place0(col0() + 1, row0());
        return;
    }
    if (row0() < LastRow0) {
        place0(0, row0() + 1);
    } else {
        scroll_page_up();
        place0(0, LastRow0);
    }
    AnsiDevice.RowEnteredByWrap = true;
}

void scroll_page_up()
{
    if (AnsiDevice.RowScrolledOff != nullptr) AnsiDevice.RowScrolledOff(Screen.Page.data());
    // A row at a time: one move of the whole page overlaps itself, and the string move
    // the C library uses for that size is slow on overlapping memory.
    for (int row = 0; row < ScreenRows - 1; ++row)
        std::memcpy(&Screen.Page[row * ScreenColumns], &Screen.Page[(row + 1) * ScreenColumns], sizeof(TextCell) * ScreenColumns);
    fill_cells(&Screen.Page[PageCells - ScreenColumns], ScreenColumns, TextCell{32, Screen.CurrentAttribute});
    ++AnsiDevice.ScrollCount;
}

namespace {

// Bytes that put_cell shows: all but bell, backspace, line feed, form feed, carriage
// return and ESC.
constexpr std::uint32_t ControlBytes = 1u << 7 | 1u << 8 | 1u << 10 | 1u << 12 | 1u << 13 | 1u << 27;
bool is_glyph(std::uint8_t c) { return c >= 32 || ((ControlBytes >> c) & 1) == 0; }

// put_cell for each glyph of the run starting at `from`, a row's stretch at a time;
// returns where the run ends.
const std::uint8_t* put_run(const std::uint8_t* from, const std::uint8_t* end)
{
    const std::uint8_t attribute = Screen.CurrentAttribute;
    int column = col0();
    int row = row0();
    const std::uint8_t* at = from;
    for (;;) {
        TextCell* cells = &Screen.Page[static_cast<std::size_t>(row * ScreenColumns)];
        while (column < ScreenColumns && at < end && is_glyph(*at)) cells[column++] = TextCell{*at++, attribute};
        if (column < ScreenColumns) break;
        // The last column was written: put_cell's wrap, or its scroll at the bottom.
        column = 0;
        if (row < LastRow0) {
            ++row;
        } else {
            place0(LastCol0, LastRow0);
            scroll_page_up();
        }
        AnsiDevice.RowEnteredByWrap = true;
        if (at == end || !is_glyph(*at)) break;
    }
    place0(column, row);
    AnsiDevice.PreviousChar = at[-1];
    return at;
}

// A piece's value: 0 past the signed 32-bit range, else its low 16 bits as a signed value.
std::int16_t piece_value(std::uint64_t number)
{
    return number > INT32_MAX ? std::int16_t{0} : static_cast<std::int16_t>(static_cast<std::uint16_t>(number & 0xFFFF));
}

// The rest of an open sequence from `from`, its numbers read as the parameter
// characters are scanned, with next_param's rules: pieces end at ';', a text ending in
// ';' has no empty piece after it, an empty piece or one past the signed 32-bit range
// reads 0, any other its low 16 bits as a signed value. Returns where the sequence ends,
// or `end` if it is still open (`from` may be `end`). A sequence begun in an earlier
// write goes on a byte at a time: its parameter text is already collected.
const std::uint8_t* continue_sequence_run(const std::uint8_t* from, const std::uint8_t* end)
{
    ShortText& params = AnsiDevice.AnsiParams;
    if (!params.empty()) {
        ansi_write_char(*from);
        return from + 1;
    }
    // Each piece's digits are read in a tight loop; a number past the signed 32-bit
    // range stays just past it, so that it can neither wrap nor be taken as in range.
    constexpr std::uint64_t PastRange = std::uint64_t{INT32_MAX} + 1;
    SequenceNumbers numbers;
    const std::uint8_t* limit = end - from > 255 ? from + 255 : end;
    const std::uint8_t* at = from;
    while (at < limit) {
        std::uint64_t number = 0;
        unsigned digit = 0;
        for (; at < limit && (digit = *at - unsigned{'0'}) <= 9; ++at)
            number = number < PastRange ? number * 10 + digit : number;
        if (at == limit || *at != ';') {
            // The text ends here; a piece that ends it and is not empty is a number.
            if (at > from && at[-1] != ';') numbers.values[numbers.count++] = piece_value(number);
            break;
        }
        numbers.values[numbers.count++] = piece_value(number);
        ++at;
    }
    if (at == end) { // still open: keep the text for the next write
        for (const std::uint8_t* c = from; c < at; ++c) params.append(*c);
        if (at > from) AnsiDevice.PreviousChar = at[-1];
        return at;
    }
    // A final letter carries out the command; a 256th parameter character or any other
    // byte ends the sequence and is dropped.
    const std::uint8_t c = *at;
    if (c == 'm') // most sequences in art: tested first, not through the command table
        set_graphic_rendition(numbers);
    else if (is_final_letter(c))
        carry_out(c, numbers);
    end_sequence();
    AnsiDevice.PreviousChar = c;
    return at + 1;
}

} // namespace

void ansi_write(std::string_view bytes)
{
    const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        if (AnsiDevice.InSequence) {
            at = continue_sequence_run(at, end);
            continue;
        }
        if (AnsiDevice.PreviousChar != 27) {
            if (is_glyph(*at)) {
                at = put_run(at, end);
                continue;
            }
            if (*at == 27 && end - at >= 2 && at[1] == '[') { // a sequence starts
                AnsiDevice.InSequence = true;
                AnsiDevice.PreviousChar = '[';
                at = continue_sequence_run(at + 2, end);
                continue;
            }
        }
        ansi_write_char(*at++);
    }
}

int next_param()
{
    ShortText& params = AnsiDevice.AnsiParams;
    if (params.empty()) return 0;
    int piece_end = 0;
    while (piece_end < params.size() && params[piece_end] != ';') ++piece_end;
    // A number past the signed 32-bit range gives 0; digits beyond that are not read.
    std::int64_t number = 0;
    bool too_large = false;
    for (int i = 0; i < piece_end && !too_large; ++i) {
        number = number * 10 + (params[i] - '0');
        too_large = number > INT32_MAX;
    }
    const int rest = piece_end < params.size() ? piece_end + 1 : params.size();
    ShortText remaining{};
    for (int i = rest; i < params.size(); ++i) remaining.append(params[i]);
    params = remaining;
    if (piece_end == 0 || too_large) return 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(number & 0xFFFF));
}
