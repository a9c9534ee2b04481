// The whole run of the viewer: the two sound questions on the plain console, the
// music, the catalogue, the intro, the list screen with its key loop paced by the
// ticker, and the exit through the end screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "text_screen.h"
#include "ticker.h"

struct ViewerState {
    bool SoundWanted = false;
    bool SoundBlaster = false;
    std::uint8_t AnswerKey = 0; // the last key the questions read
    std::uint8_t LoopKey = 0;   // the last key code of the key loop; kept between passes
    Palette SavedPalette{};
    TickerState Ticker{};
};

inline ViewerState Viewer{};

// The module the viewer plays, from the current directory.
constexpr std::string_view ViewerModule = "VISTREL.DAT";

// Start-up after the text layer: device, questions, music, palette, hidden cursor,
// catalogue, intro, the list screen faded in and filled, the ticker's counters.
void start_viewer();
// Asks whether to use sound and, only after a Y, whether a Sound Blaster is there.
void ask_sound_questions();
// VISTREL.DAT as the answers chose: the full output with a Sound Blaster, the
// speaker's manner without one, nothing without sound.
void start_viewer_music();
// Runs until Escape: flush, one ticker sweep (or less when a key comes), one key.
void run_key_loop();
// Fades to the end screen, shows the cursor below it and stops the music (if any).
void leave_viewer();
// All three in turn; the caller ends the program with exit code 0.
void run_viewer();
