// The ANSI text device: text written to a channel bound to it is interpreted byte by
// byte onto the text page. Printable bytes become cells in CurrentAttribute, control
// bytes move the cursor, and ESC [ parameters final-letter sequences move, erase and
// recolour. The device state is program-wide and outlives every write and every file.
// ansi_write_char is the interpreter one byte at a time; ansi_write gives the same
// result for a whole piece, a row of cells and a sequence's parameters at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "short_text.h"
#include "text_screen.h"

struct AnsiTextDevice {
    bool InSequence = false;       // ESC [ seen, final letter not yet
    ShortText AnsiParams{};        // digits and ';' collected since the '['; empty outside a sequence
    std::uint8_t PreviousChar = 0; // the last byte handed to ansi_write_char
    std::int16_t SavedColumn = 0;  // position saved by "s", 1-based; 0: nothing saved
    std::int16_t SavedRow = 0;
    // Times the device has scrolled the page, so that a caller can tell a write that
    // moved the cursor one row down on the bottom row from one that did not move it.
    std::uint32_t ScrollCount = 0;
    // The cursor came onto its row by put_cell's wrap at the end of the row above (or
    // its scroll at the bottom right) and nothing has moved it to another row since: the
    // row above was left behind by wrapping, not by a line feed or a cursor sequence.
    bool RowEnteredByWrap = false;
    // When the last bell that sounded ended, on the console's clock.
    bool BellRung = false;
    std::uint32_t BellEnded_ms = 0;
    // Called with the top row just before a scroll drops it from the page, for a
    // caller that keeps what scrolls off (the art view); nullptr keeps nothing.
    void (*RowScrolledOff)(const TextCell* row) = nullptr;
};

inline AnsiTextDevice AnsiDevice{};

// A text channel bound to the device, open for output or closed. A write statement hands
// its bytes to the device whole, so everything written has been rendered when the write
// returns, as with a small buffer emptied at the end of every write.
struct TextChannel {
    bool Bound = false;
    bool Open = false;
};

// Called once at program start: fresh device state.
void start_ansi_device();
// Binds the channel to the device, closed.
void assign_ansi(TextChannel& channel);
// Opens the channel for output (a rewrite; an append is the same for the device).
void rewrite_channel(TextChannel& channel);
// One write statement: every byte reaches the device before it returns.
void write_channel(TextChannel& channel, std::string_view text);
// A write statement that ends the line: the text, then carriage return and line feed.
void write_line_channel(TextChannel& channel, std::string_view text = {});
// Marks the channel closed; the screen keeps what was drawn.
void close_channel(TextChannel& channel);

// The interpreter, one byte at a time.
void ansi_write_char(std::uint8_t c);
// The same as ansi_write_char on each byte in turn, a run of cells or a sequence's
// parameters at a time: what the channels use.
void ansi_write(std::string_view bytes);
void put_cell(std::uint8_t c);
void scroll_page_up();
// Takes the first number off AnsiParams (0 for an empty or overlong piece; the low
// 16 bits as a signed value otherwise). ansi_write_char reads parameters with it.
int next_param();
