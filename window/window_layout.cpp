/*
 * Works out in whole numbers where the picture sits in the window and when its blinking parts
 * change. Both blink functions count frames through frame_at, so the time one announces is the
 * time the other changes.
 */
#include "window_layout.h"

#include <algorithm>

namespace {

constexpr int FrameHeight = PictureWidth * 3 / 4; // 540: the 4:3 frame around the picture
constexpr std::uint32_t RefreshHz = 70;
constexpr std::uint32_t CursorFrames = 8;     // frames the cursor shows, then hides
constexpr std::uint32_t CharacterFrames = 16; // the same for blinking characters

std::uint32_t frame_at(std::uint32_t elapsed_ms)
{
    // In 32 bits the product would overflow after about 17 hours.
    return static_cast<std::uint32_t>(std::uint64_t{elapsed_ms} * RefreshHz / 1000);
}

} // namespace

PictureRect picture_rect(int output_width, int output_height)
{
    PictureRect rect;
    // An output of 1920 x 1080 gives scale 2, 1440 x 800 at (240, 140). Below 720 x 400 the scale
    // stays 1 and the offsets turn negative, cropping evenly.
    rect.scale = std::max(1, std::min(output_width / PictureWidth, output_height / PictureHeight));
    rect.width = PictureWidth * rect.scale;
    rect.height = PictureHeight * rect.scale;
    rect.x = (output_width - rect.width) / 2;
    rect.y = (output_height - rect.height) / 2;
    return rect;
}

WindowSize first_window_size(int usable_width, int usable_height)
{
    const int scale = std::max(1, std::min(usable_width / PictureWidth, usable_height / PictureHeight));
    return WindowSize{PictureWidth * scale,
                      std::max(PictureHeight * scale, std::min(FrameHeight * scale, usable_height))};
}

BlinkPhase blink_phase(std::uint32_t elapsed_ms)
{
    const std::uint32_t frame = frame_at(elapsed_ms);
    return BlinkPhase{(frame / CharacterFrames) % 2 == 0, (frame / CursorFrames) % 2 == 0};
}

std::uint32_t next_blink_change_ms(std::uint32_t elapsed_ms)
{
    // The cursor changes every 8 frames, and the characters only when it does.
    const std::uint64_t next_frame = (frame_at(elapsed_ms) / CursorFrames + 1) * CursorFrames;
    // Rounded up: frame 8 starts at 114.3 ms, and 114 would still count as frame 7.
    return static_cast<std::uint32_t>((next_frame * 1000 + RefreshHz - 1) / RefreshHz);
}
