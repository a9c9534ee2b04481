// The opening's generated images: the curtain's two bars frame by frame, and the
// logo frames, made from the menu screen's finished logo so that the animation always
// ends exactly on the menu. Blank cells are {32, 0}, which the cruncher leaves unwritten.
#pragma once

#include "text_screen.h"

constexpr int CurtainFrameCount = 10;
constexpr int LogoFrameCount = 32;

// Frame 1-10: bars of 220 / 219 / 223 in white, light grey, dark grey on black,
// the upper ending on row 13 - frame (never above rows 2-4), the lower starting on
// row 12 + frame.
TextPage curtain_frame(int frame);

// Frame 1-32 of the logo sliding together: each word of the menu's logo enters from
// a screen edge at its own frame and eases into its menu place, reached at frame 32.
TextPage logo_frame(const TextPage& menu_screen, int frame);
