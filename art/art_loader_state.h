// The state each format's loader keeps between chunks of a load (art_load.h): the
// chunk buffer, the ANSI loader's interpreter with its page over the canvas, and the
// other formats' readers.
#pragma once

#include <cstdint>
#include <vector>

#include "ansi_interpreter.h"
#include "art_canvas.h"
#include "binary_art_state.h"

struct AnsiArtState {
    ArtCanvas* Canvas = nullptr;
    AnsiState Interpreter;
    AnsiPage Page; // the canvas's last rows
};

// The interpreter and a page of 25 rows over a started canvas, which gets those rows:
// the page is always the canvas's last 25 rows, and grows it where a terminal scrolls.
void start_canvas_page(AnsiArtState& art, ArtCanvas& canvas);

struct ArtLoaderState {
    std::vector<std::uint8_t> Chunk;
    AnsiArtState Ansi;
    BinaryArtState Binary;
    TundraArtState Tundra;
    BbsArtState Bbs;
};
