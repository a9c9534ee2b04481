// The values the player's interface passes, shared by the player, the module file
// and the render stream: the output device, the status of a play, the end mode.
#pragma once

#include <cstdint>

using MusicDevice = std::uint16_t;
constexpr MusicDevice PcSpeaker = 0;
constexpr MusicDevice SoundBlaster = 7;

using ModStatus = std::uint16_t;
constexpr ModStatus ModPlaying = 0;
constexpr ModStatus ModNotAModule = 1;
constexpr ModStatus ModAlreadyPlaying = 2;
constexpr ModStatus ModNoMemory = 4;

// End mode 4: after the last position of the order list, start again at the first.
constexpr int EndModeLoop = 4;
