// The ANSI text device of the release viewer: text written to a channel bound to it is
// interpreted onto the text page by the 1995 dialect (ansi_dialect.h). Printable bytes
// become cells in CurrentAttribute, control bytes move the cursor, and ESC [ parameters
// final-letter sequences move, erase and recolour. The device state is program-wide and
// outlives every write and every file. The page is Screen.Page with the text screen's
// cursor; its rows are a ring while a write scrolls it, put back in order before the
// write returns, so a scroll costs a blank row, not a move of the page.
// ansi_write_char is the interpreter one byte at a time; ansi_write gives the same
// result for a whole piece, a row of cells and a sequence's parameters at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "ansi_interpreter.h"
#include "text_screen.h"

// The interpreter's state (InSequence, AnsiParams, PreviousChar, SavedColumn,
// SavedRow, RowEnteredByWrap...) and what the device adds for the viewer.
struct AnsiTextDevice : AnsiState {
    // Times the device has scrolled the page, so that a caller can tell a write that
    // moved the cursor one row down on the bottom row from one that did not move it.
    std::uint32_t ScrollCount = 0;
    // When the last bell that sounded ended, on the console's clock.
    bool BellRung = false;
    std::uint32_t BellEnded_ms = 0;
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
