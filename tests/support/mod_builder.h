// Small four-channel "M.K." modules built in the test: one looping instrument
// (a square or a sine wave), notes placed by row and channel, an order list and a
// restart byte; optionally a second instrument whose sample data the file lacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ModNote {
    int pattern = 0;
    int row = 0;
    int channel = 0;          // 0-3
    int instrument = 1;       // 1-31, 0 none
    int period = 428;         // Amiga period, 0 none (428 is C-2)
    int effect = 0;           // 0-15
    int parameter = 0;        // 0-255
};

struct ModLayout {
    int pattern_count = 1;
    std::vector<int> orders{0};
    int restart = 0;            // header byte 951
    std::vector<ModNote> notes; // every other cell is empty
    int square_period = 32;     // samples per cycle of instrument 1's wave
    int square_cycles = 8;
    bool sine = false;          // a sine wave instead of the square
    // Instrument 2: a sample looping over this many words, none of them in the file.
    int missing_sample_words = 0;
};

std::vector<std::uint8_t> build_mod(const ModLayout& layout);
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
