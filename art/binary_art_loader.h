// The loaders of the binary screen formats: raw BIN screens, Artworx ADF, XBin and
// iCE Draw. Each reads its header (and a palette or font the file brings) from the
// file itself when the load starts, then takes the character and attribute pairs a
// chunk at a time, unpacking XBin's and iCE Draw's runs. A header that lies (sizes
// past the file's end, a width of 0 or past the canvas's, a font of a height no VGA
// has) is read as far as it is sound, and StoppedAt says where the drawing stopped.
#pragma once

#include <span>

#include "art_loading.h"

// BIN: width from SAUCE (twice its file type) or 160 columns; iCE colours per SAUCE.
void start_bin_art(ArtLoad& load);
// ADF: a version byte, 64 colour registers (the 16 attribute colours pick theirs as a
// VGA's do), an 8 x 16 font of 256 glyphs, then 80-column pairs; iCE colours.
void start_adf_art(ArtLoad& load);
// XBin: width, height, font height and flags (palette, font, compression, non-blink,
// 512 glyphs), the 16-colour palette and the font, then pairs, plain or in runs.
void start_xbin_art(ArtLoad& load);
// iCE Draw 1.4: its x1, y1, x2, y2 header, pairs with runs, then the 8 x 16 font and
// 16-colour palette at the end of the data; iCE colours.
void start_idf_art(ArtLoad& load);

bool take_binary_art(ArtLoad& load, std::span<const std::uint8_t> chunk);
int binary_art_rows_final(const ArtLoad& load);
void finish_binary_art(ArtLoad& load);
