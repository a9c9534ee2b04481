// Where the terminal console sends the speaker tone: a real audio output when there
// is one (music/ provides it). Without one the terminal bell stands in.
#pragma once

class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    // Starts a continuous tone; false when no audio output can sound it.
    virtual bool tone_on(int frequency_hz) = 0;
    virtual void tone_off() = 0;
};
