// The one audio output device of the program, over SDL's audio subsystem: 16-bit
// stereo at the rate asked for, filled on SDL's audio thread. The music's only
// dealings with SDL; SDL's log lines and alsa-lib's error lines are dropped, so that
// nothing the libraries say reaches the screen.
#pragma once

#include <cstdint>

// Fills frame_count interleaved stereo frames; runs on the audio thread.
using AudioFill = void (*)(std::int16_t* frames, int frame_count);

// Starts SDL's audio subsystem once; false when there is no audio driver at all.
bool start_audio_subsystem();
// Opens the device at rate_hz to pull from fill (reopening it when it runs at another
// rate); false when no output device can be opened. A device it opens waits, playing
// silence, until start_audio_device; one already running goes on.
bool open_audio_device(int rate_hz, AudioFill fill);
void start_audio_device();
// The rate the device runs at; 0 when it is closed.
int audio_device_rate();
// Whether an output device can be opened: one that is open counts, and one opened
// here stays open (paused, at the programs' music rate) for the sound that follows.
bool audio_device_available();
// While locked, fill is not running: state it reads can be changed safely.
void lock_audio_device();
void unlock_audio_device();
// Closes the device and the subsystem, so the next start sees the environment anew.
void close_audio_device();
