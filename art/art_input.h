// The files the art view and the exports are named: a path, or "-" for standard
// input. Standard input is read as it comes, into memory that stays where it is as it
// grows (reserved at StandardInputLimit bytes, so that an endless stream cannot take
// all the memory): the view shows its first window before the rest has come, and shows
// it again for :p and :n from what was read (a pipe cannot be read twice).
#pragma once

#include <cstddef>
#include <string>

#include "art_load.h"

constexpr std::size_t StandardInputLimit = std::size_t{256} << 20;

struct ArtInputState {
    int StandardInputFd = 0; // where standard input is read (keys_from_controlling_terminal moves it)
    bool StandardInputStarted = false;
    bool StandardInputEnded = false; // all of it read, or the limit reached
    std::string StandardInput;
};

inline ArtInputState ArtInput{};
inline void reset_art_input() { ArtInput = ArtInputState{}; }

// The canvas of the file named; false with a reason when it cannot be read.
bool read_named_art(const std::string& name, ArtPiece& piece, std::string& error);
// Reads what has come on standard input, waiting up to wait_ms for some (-1: as long as
// it takes): false once it has all come.
bool read_standard_input(int wait_ms);
// The bytes of standard input, all of them (read to its end first).
const std::string& standard_input_bytes();
