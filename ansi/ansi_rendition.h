// Select graphic rendition (m) in the two dialects, and the 24-bit colour sequence of
// today's art editors (t): the state's pen, and the attribute and colours cells are
// written in.
#pragma once

#include <cstdint>
#include <span>

#include "ansi_state.h"

// The 1995 device's attribute changes, the numbers in order: 0 light grey on black, 1
// bright, 2 not, 5 and 6 blink, 7 the colours swapped, 8 hidden, 30-37 and 40-47 the
// colours; the low 8 bits of each; none at all restore NormalAttribute.
void set_rendition_1995(AnsiState& state);
// The art pen: 0 (or none) resets it, 1/22 bright, 5/25 blink, 7/27 reverse, 8/28
// hidden, 30-37/40-47 and 90-97/100-107 the colours, 39/49 the default ones, and
// 38/48 with 5;N (the 256 colours of xterm) or 2;R;G;B (24-bit).
void set_art_rendition(AnsiState& state);
// ESC[1;R;G;Bt sets the foreground, ESC[0;R;G;Bt the background; other forms are ignored.
void set_true_colour(AnsiState& state);
// The index of the colour (0xRRGGBB each) nearest to 0xRRGGBB, the first of equals.
int nearest_colour(std::span<const std::uint32_t> colours, std::uint32_t rgb);
