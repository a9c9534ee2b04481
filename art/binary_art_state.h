// The state the binary screen loaders (binary_art_loader.h), the TundraDraw loader and
// the PCBoard and Avatar layers keep between chunks of a load.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// How a binary format's character and attribute pairs are laid down.
enum class PairCoding : std::uint8_t { plain, xbin_runs, idf_runs };

struct BinaryArtState {
    PairCoding coding = PairCoding::plain;
    int width = 80;          // the file's columns; the canvas keeps at most ArtMaxColumns
    std::int64_t cells = -1; // the cells the header declares, -1: as many as come
    std::int64_t placed = 0; // cells laid down so far
    bool done = false;       // every declared cell placed, or the canvas cut
    // The record being read: its stage, and what it has given so far.
    int stage = 0;
    int run_kind = 0;
    int run_left = 0;
    std::uint8_t glyph = 0;
    std::uint8_t attribute = 0;
};

struct TundraArtState {
    int column = 0; // the cursor, 0-based
    int row = 0;
    std::uint32_t foreground = 0xAAAAAA;
    std::uint32_t background = 0;
    std::array<std::uint8_t, 10> command{}; // a command and its arguments so far
    int command_bytes = 0;
};

// PCBoard's @-codes and Avatar's commands held back until they are whole.
struct BbsArtState {
    std::string pending;
    std::string translated; // the chunk as ANSI text
};
