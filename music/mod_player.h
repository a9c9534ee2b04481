// The MOD player behind four operations: the programs load a four-channel module from
// the current directory and it plays in the background until mod_stop.
#pragma once

#include <cstdint>
#include <string_view>

#include "mod_status.h"

void mod_init();
// Channel volumes 0-255 (255 full); the overall volume is set to full as well.
void mod_set_volumes(std::uint8_t channel1, std::uint8_t channel2, std::uint8_t channel3, std::uint8_t channel4);
// Loads the module file and starts playback. Slide switch 0 plays volume slides (1
// ignores them); end mode 4 starts again at the first position, endlessly.
[[nodiscard]] ModStatus mod_play(MusicDevice device, int mixing_rate_hz, int slide_switch, int end_mode,
                                 std::string_view file_name);
void mod_stop();
