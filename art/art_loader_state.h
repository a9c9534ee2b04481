// The state each format's loader keeps between chunks of a load (art_load.h): the
// chunk buffer, the ANSI loader's page over the canvas and interpreter, and the other
// formats' readers.
#pragma once

#include <cstdint>
#include <vector>

#include "ansi_device.h"
#include "binary_art_state.h"
#include "text_screen.h"

struct AnsiArtState {
    bool wide = false;
    // The page of a wide canvas and its cursor (0-based).
    std::vector<TextCell> page;
    int column = 0;
    int row = 0;
    bool in_sequence = false;
    std::uint8_t previous = 0;
    // The text screen and device the 80-column canvas is drawn on, between chunks.
    ScreenState screen{};
    AnsiTextDevice device{};
    bool ended = false; // a Ctrl-Z ended the text
};

struct ArtLoaderState {
    std::vector<std::uint8_t> Chunk;
    AnsiArtState Ansi;
    BinaryArtState Binary;
    TundraArtState Tundra;
    BbsArtState Bbs;
};
