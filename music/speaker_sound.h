// The character of a PC speaker given to mono music: the cone cannot move air below a
// few hundred hertz, the drive clips, and the one-bit output with pulse-width tricks
// leaves about 6 bits of level. Heard side by side with the full output, the user can
// tell which device was chosen.
#pragma once

#include <cstdint>
#include <span>

struct SpeakerState {
    int rate_hz = 10000;
    float last_in = 0.0f;  // high-pass filter memory
    float last_out = 0.0f;
};

// Levels the speaker output keeps (6 bits).
constexpr int SpeakerLevels = 64;

void speaker_sound(SpeakerState& state, std::span<std::int16_t> mono);
