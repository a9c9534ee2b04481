// The sound the program makes: the music and the speaker tone mixed onto the one
// audio output device. The device opens when something first sounds and then stays
// open, playing silence between sounds, until shut_down_audio (run at program end).
#pragma once

#include <cstdint>

// Renders frame_count interleaved stereo frames of music; runs on the audio thread.
using MusicRender = void (*)(std::int16_t* frames, int frame_count);

// Plays render on the output, opened at rate_hz; false when there is no audio output.
// The first frames the output plays are the source's.
bool start_music_output(int rate_hz, MusicRender render);
// Removes the music source; once this returns it no longer runs.
void stop_music_output();

// Holds the audio thread off while the caller changes what it reads.
void hold_audio();
void release_audio();
template <typename Change>
void with_audio_held(Change change)
{
    hold_audio();
    change();
    release_audio();
}

// The speaker tone of the text screen layer (a square wave) on the same output;
// false when there is no audio output to sound it.
bool audio_tone_on(int frequency_hz);
void audio_tone_off();

// Closes the output device; the next sound opens it afresh.
void shut_down_audio();
