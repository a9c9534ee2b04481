// The stream between the module renderer (a child process) and the player. The
// renderer's first byte is the load result, a ModStatus; after ModPlaying come
// interleaved 16-bit stereo frames in the machine's byte order, until the module ends
// or the renderer dies. The player sends the renderer the four channel volumes (four
// bytes) whenever they change. Nothing the renderer sends can make the player do more
// than play those frames or silence.
#pragma once

#include <array>
#include <cstdint>

#include "mod_status.h"

constexpr int StreamFrameBytes = 2 * static_cast<int>(sizeof(std::int16_t));
constexpr int VolumeMessageBytes = 4;

struct RenderStream {
    int fd = -1;
    bool ended = false;   // the renderer closed its end or died: silence from now on
    bool gave_up = false; // the last fill ran out of time: no waiting until frames flow again
    std::array<std::uint8_t, StreamFrameBytes> carry{}; // a frame split between two reads
    int carry_bytes = 0;
};

// The load result, waited for up to timeout_ms. A stream that ends first, a byte that
// is no status of a load, or silence until the deadline: ModNotAModule.
ModStatus read_load_status(int fd, int timeout_ms);
// Fills frame_count stereo frames from the stream, waiting up to wait_ms for frames
// still on their way; silence in place of whatever the renderer does not deliver.
void read_frames(RenderStream& stream, std::int16_t* frames, int frame_count, int wait_ms);
