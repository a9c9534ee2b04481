// Baud-rate playback: the current file's bytes drawn as a modem brought them to a BBS
// caller, ten bits a byte at the chosen rate, on a screen of the art's width and 25
// rows that scrolls as a terminal's does (no history), so that art drawn, cleared and
// drawn again in place plays as it was drawn. Time is the console's clock (a test's
// virtual one). + and - double and halve the rate as it plays; any other key ends the
// playback, as the bytes' end does, and the view shows the whole canvas again.
#pragma once

#include <cstdint>
#include <span>

constexpr int DefaultBaudRate = 14400;
constexpr int LowestBaudRate = 300;
constexpr int HighestBaudRate = 115200;

struct ArtPlaybackState {
    int Rate = DefaultBaudRate; // the last rate chosen
    bool OnOpen = false;        // every file opened plays first (--baud)
};

inline ArtPlaybackState ArtPlayback{};

// Plays the current file at ArtPlayback.Rate; the status line says why when it cannot
// be played (a format other than ANSI text).
void play_art_file();

// The bytes of the current file's text that reach the screen by ms milliseconds after
// the start at the rate: ten bits a byte.
std::uint64_t bytes_due(std::uint64_t ms, int rate);
