// Where the consoles send the speaker tone: a real audio output when there is one
// (the programs hand the music's in). Without one the terminal bell stands in.
#pragma once

struct ToneOutput {
    // Starts a continuous tone; false when no audio output can sound it.
    bool (*tone_on)(int frequency_hz) = nullptr;
    void (*tone_off)() = nullptr;
};
