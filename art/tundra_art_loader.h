// The TundraDraw loader: after its "\x18TUNDRA24" header, every byte is a glyph at the
// cursor, 80 columns wide and wrapping, but for four commands: 1 places the cursor
// (row and column, 32-bit big-endian, 0-based), and 2, 4 and 6 set the 24-bit
// foreground, background or both (32-bit big-endian 0x00RRGGBB each) and draw the glyph
// that follows the command in them. Cells keep the 24-bit colours; their attributes
// hold the nearest of the 16, for a terminal with fewer.
#pragma once

#include <span>

#include "art_loading.h"

void start_tundra_art(ArtLoad& load);
bool take_tundra_art(ArtLoad& load, std::span<const std::uint8_t> chunk);
int tundra_art_rows_final(const ArtLoad& load);
void finish_tundra_art(ArtLoad& load);

// The attribute colour (0-15) nearest to a 24-bit colour in the palette.
int nearest_attribute_colour(const ArtPalette& palette, std::uint32_t rgb, int colours = 16);
