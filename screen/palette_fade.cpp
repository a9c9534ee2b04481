/*
 * Fades by computing each step's registers afresh from the unchanged starting palette, so rounding
 * errors do not add up.
 */
#include "palette_fade.h"

#include <cmath>

void read_palette(Palette& palette) { read_dac_block(palette); }

Palette fade_step(const Palette& palette, int step, int steps, bool fading_out)
{
    // steps must not be zero; a component of 63 at step 10 of 20 scales to 31.5 and is stored as
    // 32.
    double factor = static_cast<double>(step) / steps;
    if (fading_out) factor = 1.0 - factor;
    Palette scaled{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        scaled[i] = static_cast<std::uint8_t>(std::floor(palette[i] * factor + 0.5));
    return scaled;
}

void fade_palette(Palette palette, std::uint8_t direction, FadePace pace)
{
    for (int step = 0; step <= pace.steps; ++step) {
        write_dac_block(fade_step(palette, step, pace.steps, direction != 0));
        wait_ms(pace.step_wait_ms);
    }
}
