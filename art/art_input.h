// The files the art view and the exports are named: a path, or "-" for standard
// input. Standard input is read once, whole (a pipe cannot be read again), up to
// StandardInputLimit bytes, so that an endless stream cannot take all the memory; the
// view shows it again for :p and :n from what was read.
#pragma once

#include <cstddef>
#include <string>

#include "art_load.h"

constexpr std::size_t StandardInputLimit = std::size_t{256} << 20;

struct ArtInputState {
    int StandardInputFd = 0; // where standard input is read (keys_from_controlling_terminal moves it)
    bool StandardInputRead = false;
    std::string StandardInput;
};

inline ArtInputState ArtInput{};
inline void reset_art_input() { ArtInput = ArtInputState{}; }

// The canvas of the file named; false with a reason when it cannot be read.
bool read_named_art(const std::string& name, ArtPiece& piece, std::string& error);
// The bytes that came on standard input, read at the first call.
const std::string& standard_input_bytes();
