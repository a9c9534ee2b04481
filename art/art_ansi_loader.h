// The loader of ANSI, ASCII and NFO text: the text through the ANSI interpreter onto a
// 25-row page at the bottom of the canvas, which grows a row wherever the page would
// scroll, so that every row that leaves the page stays in the canvas.
#pragma once

#include <span>

#include "art_loading.h"

void start_ansi_art(ArtLoad& load);
bool take_ansi_art(ArtLoad& load, std::span<const std::uint8_t> chunk);
int ansi_art_rows_final(const ArtLoad& load);
void finish_ansi_art(ArtLoad& load);
