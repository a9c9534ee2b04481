#include "speaker_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float CutOffHz = 300.0f;
constexpr float Drive = 2.0f;
constexpr int Step = 65536 / SpeakerLevels;

} // namespace

void speaker_sound(SpeakerState& state, std::span<std::int16_t> mono)
{
    // One-pole high-pass: y[n] = a * (y[n-1] + x[n] - x[n-1]).
    const float a = 1.0f / (1.0f + 2.0f * std::numbers::pi_v<float> * CutOffHz / static_cast<float>(state.rate_hz));
    for (std::int16_t& sample : mono) {
        const float in = sample;
        state.last_out = a * (state.last_out + in - state.last_in);
        state.last_in = in;
        const float driven = std::clamp(state.last_out * Drive, -32768.0f, 32767.0f);
        // Truncating to the level below, as a counter-driven pulse width would.
        const int level = static_cast<int>(std::floor((driven + 32768.0f) / Step));
        sample = static_cast<std::int16_t>(std::min(level, SpeakerLevels - 1) * Step - 32768);
    }
}
