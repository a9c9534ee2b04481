// Whole-screen fades by scaling the 64 colour registers towards or away from a saved
// palette; the cells are never touched. The programs differ only in pace.
#pragma once

#include <cstdint>

#include "text_screen.h"

struct FadePace {
    int steps = 20;
    int step_wait_ms = 20;
};

constexpr FadePace ApplicationFade{20, 20};
constexpr FadePace ViewerFade{25, 1};

void read_palette(Palette& palette);

// The registers written at step i of n: each component scaled by i / n (by 1 - i / n
// when fading out), halves rounded up.
Palette fade_step(const Palette& palette, int step, int steps, bool fading_out);

// Non-zero direction fades out to black, zero fades in from black; works on its own
// copy of the palette. Each of the steps + 1 writes is followed by the pace's wait.
void fade_palette(Palette palette, std::uint8_t direction, FadePace pace);
