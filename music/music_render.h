// The music source the audio output pulls from (on its own thread): the playing
// module rendered at the mixing rate, through the speaker's character on device 0,
// as interleaved stereo frames; silence when the module has ended or nothing plays.
#pragma once

#include <cstdint>

void render_music(std::int16_t* frames, int frame_count);
