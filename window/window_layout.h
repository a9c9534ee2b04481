// Where the 720 x 400 picture of the text screen sits in the window, and when its
// blinking parts show. The picture keeps square pixels and is scaled by a whole number
// only (nearest neighbour), centred, black around it; the window first opens as a
// 4:3 frame around it (as far as the desktop's height allows), like the tube the
// text mode was made for.
#pragma once

#include <cstdint>

constexpr int PictureWidth = 720;  // 80 cells of 9 pixels
constexpr int PictureHeight = 400; // 25 cells of 16 lines

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = PictureWidth;
    int height = PictureHeight;
    int scale = 1;
};

// The largest whole scale that fits the output (at least 1: a smaller output shows
// the middle of the picture), centred.
PictureRect picture_rect(int output_width, int output_height);

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The first size of the window: the picture at the largest whole scale that fits the
// usable area of the display (at least 1), in its 4:3 frame (720 x 540 times the
// scale), the frame cut to the usable height where it is taller.
WindowSize first_window_size(int usable_width, int usable_height);

// The VGA adapter's blink at its 70 Hz refresh: characters with the blink bit show
// for 16 frames and hide for 16, the cursor shows for 8 and hides for 8.
struct BlinkPhase {
    bool characters_shown = true;
    bool cursor_shown = true;
    bool operator==(const BlinkPhase&) const = default;
};

BlinkPhase blink_phase(std::uint32_t elapsed_ms);
// The first moment after elapsed_ms at which the phase changes.
std::uint32_t next_blink_change_ms(std::uint32_t elapsed_ms);
