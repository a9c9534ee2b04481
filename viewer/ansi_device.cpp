// The ANSI text device's interpreter. Parameters are kept as raw text until the final
// letter and read then by next_param, which clamps; every placement is clamped to the
// page. Internally the cursor counts from 0 (col0 0-79, row0 0-24); the text screen's
// operations count from 1.
#include "ansi_device.h"

#include <cassert>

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

// A cursor count: at least 1, and only its low 8 bits (256 moves by 0).
int next_count()
{
    int count = next_param();
    if (count < 1) count = 1;
    return count & 0xFF;
}

// A position part for "H" and "f": at least 1, low 8 bits.
int next_position()
{
    int value = next_param();
    if (value < 1) value = 1;
    return value & 0xFF;
}

void set_graphic_rendition()
{
    if (AnsiDevice.AnsiParams.empty()) {
        restore_normal_attribute();
        return;
    }
    while (!AnsiDevice.AnsiParams.empty()) {
        int value = next_param();
        if (value < 0) value = 0;
        const int v = value & 0xFF;
        const int a = Screen.CurrentAttribute;
        int result = a;
        if (v == 0) {
            result = 7;
        } else if (v == 1) {
            result = a | 0x08; // bright foreground
        } else if (v == 2) {
            result = a & ~0x08;
        } else if (v == 5 || v == 6) {
            result = a | 0x80; // blink
        } else if (v == 7) { // swap the colours; bright and blink stay in place
            result = (a & 0x88) | ((a & 7) << 4) | ((a >> 4) & 7);
        } else if (v == 8) { // hidden: foreground becomes the background colour
            result = ((a >> 4) & 7) * 0x11;
        } else if (v >= 30 && v <= 37) {
            result = (a & 0xF8) | ColourMap[v - 30];
        } else if (v >= 40 && v <= 47) {
            result = (a & 0x8F) | (ColourMap[v - 40] << 4);
        }
        Screen.CurrentAttribute = static_cast<std::uint8_t>(result);
    }
}

void carry_out(std::uint8_t final_letter)
{
    switch (final_letter) {
    case 'A': // up, clamped at the top
        place0(col0(), clamp(row0() - next_count(), 0, LastRow0));
        break;
    case 'B': // down, clamped at the bottom
        place0(col0(), clamp(row0() + next_count(), 0, LastRow0));
        break;
    case 'C': // forward, clamped at the right edge
        place0(clamp(col0() + next_count(), 0, LastCol0), row0());
        break;
    case 'D': // back, clamped at the left edge
        place0(clamp(col0() - next_count(), 0, LastCol0), row0());
        break;
    case 'H': // position, row first; off the page leaves the cursor where it was
    case 'f': {
        const int row = next_position();
        const int column = next_position();
        goto_cell(column, row);
        break;
    }
    case 'J': // only "2" clears; erasing to or from the cursor is not supported
        if (next_param() == 2) clear_screen();
        break;
    case 'K': // to the end of the line whatever the parameters say
        clear_to_line_end();
        break;
    case 'm':
        set_graphic_rendition();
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

void continue_sequence(std::uint8_t c)
{
    if (is_final_letter(c)) {
        carry_out(c);
        AnsiDevice.InSequence = false;
    } else if ((c >= '0' && c <= '9') || c == ';') {
        if (AnsiDevice.AnsiParams.size() < 255)
            AnsiDevice.AnsiParams.append(c);
        else
            AnsiDevice.InSequence = false; // overlong: the byte is dropped
    } else {
        AnsiDevice.InSequence = false; // anything else ends the sequence, dropped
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
        if (col0() > 0)
            place0(col0() - 1, row0());
        else if (row0() > 0)
            place0(LastCol0, row0() - 1);
        break;
    case 10: // line feed keeps the column
        if (row0() < LastRow0)
            place0(col0(), row0() + 1);
        else
            scroll_page_up();
        break;
    case 12:
        clear_screen();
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
    channel.Buffered = 0;
}

namespace {

void flush_channel(TextChannel& channel)
{
    for (int i = 0; i < channel.Buffered; ++i) ansi_write_char(channel.Buffer[i]);
    channel.Buffered = 0;
}

void buffer_byte(TextChannel& channel, std::uint8_t c)
{
    channel.Buffer[channel.Buffered++] = c;
    if (channel.Buffered == TextChannel::BufferSize) flush_channel(channel);
}

} // namespace

void write_channel(TextChannel& channel, std::string_view text)
{
    assert(channel.Open);
    if (!channel.Open) return;
    for (char c : text) buffer_byte(channel, static_cast<std::uint8_t>(c));
    flush_channel(channel);
}

void write_line_channel(TextChannel& channel, std::string_view text)
{
    assert(channel.Open);
    if (!channel.Open) return;
    for (char c : text) buffer_byte(channel, static_cast<std::uint8_t>(c));
    buffer_byte(channel, 13);
    buffer_byte(channel, 10);
    flush_channel(channel);
}

void close_channel(TextChannel& channel)
{
    flush_channel(channel);
    channel.Open = false;
}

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
    } else if (row0() < LastRow0) {
        place0(0, row0() + 1);
    } else {
        scroll_page_up();
        place0(0, LastRow0);
    }
}

void scroll_page_up()
{
    if (AnsiDevice.RowScrolledOff != nullptr) AnsiDevice.RowScrolledOff(Screen.Page.data());
    for (int i = 0; i < PageCells - ScreenColumns; ++i) Screen.Page[i] = Screen.Page[i + ScreenColumns];
    for (int i = PageCells - ScreenColumns; i < PageCells; ++i)
        Screen.Page[i] = TextCell{32, Screen.CurrentAttribute};
    ++AnsiDevice.ScrollCount;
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
