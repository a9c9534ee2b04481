// The interpreter's executor, for its parser (ansi_interpreter.cpp): what glyphs,
// controls and sequences do to the page and the state. Every position it computes is
// clamped to the page before a cell is touched.
#pragma once

#include "ansi_dialect.h"
#include "ansi_page.h"
#include "ansi_state.h"

// The glyph at the cursor in the writing attribute, the cursor one on (wrapping to the
// next row, or a new row at the bottom, when the dialect's wrap is on).
void put_glyph(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c);
// The cursor one row down, or a new row at the bottom: false when the page stopped.
bool cursor_to_next_row(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page);
void carry_out_control(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, AnsiControl control);
void carry_out_command(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, AnsiCommand command);
// The page's Rgb plane, asked for when the state writes 24-bit colours and there is none.
inline void want_rgb(const AnsiState& state, AnsiPage& page)
{
    if (page.Rgb == nullptr && page.GiveRgb != nullptr && state.Colours != CellRgb{}) page.GiveRgb(page);
}
