#include "audio_output.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "sdl_audio.h"

namespace {

// A bare square wave at a third of full scale: the speaker's hard edges, not too loud.
constexpr std::int16_t ToneAmplitude = 10000;
// The rate a tone opens the device at when no music has opened it.
constexpr int ToneRateHz = 22050;

using Clock = std::chrono::steady_clock;

struct Mixer {
    MusicRender music = nullptr;
    int tone_hz = 0;
    double tone_phase = 0.0; // in periods, 0-1
    // The device takes a tenth of a second at a time: a tone turned off before the
    // output has played as long as it was on plays the rest of that time first, so a
    // short beep is never lost between two buffers or cut short.
    Clock::time_point tone_started{};
    long tone_frames_played = 0;
    long tone_frames_left = -1; // after its end was asked for; -1 while it is on
};

Mixer Mix{};

std::int16_t saturate(int sample)
{
    return static_cast<std::int16_t>(std::clamp(sample, -32768, 32767));
}

void add_tone(std::int16_t* frames, int frame_count)
{
    const double step = static_cast<double>(Mix.tone_hz) / audio_device_rate();
    for (int i = 0; i < frame_count; ++i) {
        if (Mix.tone_frames_left == 0) {
            Mix.tone_hz = 0;
            Mix.tone_phase = 0.0;
            return;
        }
        if (Mix.tone_frames_left > 0) --Mix.tone_frames_left;
        ++Mix.tone_frames_played;
        const int level = Mix.tone_phase < 0.5 ? ToneAmplitude : -ToneAmplitude;
        frames[2 * i] = saturate(frames[2 * i] + level);
        frames[2 * i + 1] = saturate(frames[2 * i + 1] + level);
        Mix.tone_phase += step;
        if (Mix.tone_phase >= 1.0) Mix.tone_phase -= 1.0;
    }
}

void mix(std::int16_t* frames, int frame_count)
{
    if (Mix.music != nullptr)
        Mix.music(frames, frame_count);
    else
        std::memset(frames, 0, static_cast<std::size_t>(frame_count) * 2 * sizeof(std::int16_t));
    if (Mix.tone_hz > 0) add_tone(frames, frame_count);
}

// Opens the output at rate_hz, puts a source in place, then lets the device run.
template <typename SetSource>
bool sound_on(int rate_hz, SetSource set_source)
{
    if (!open_audio_device(rate_hz, mix)) return false;
    with_audio_held(set_source);
    start_audio_device();
    return true;
}

} // namespace

void hold_audio() { lock_audio_device(); }
void release_audio() { unlock_audio_device(); }

bool start_music_output(int rate_hz, MusicRender render)
{
    return sound_on(rate_hz, [&] { Mix.music = render; });
}

void stop_music_output()
{
    with_audio_held([] { Mix.music = nullptr; });
}

bool audio_tone_on(int frequency_hz)
{
    if (frequency_hz <= 0) {
        audio_tone_off();
        return true;
    }
    const int rate_hz = audio_device_rate() != 0 ? audio_device_rate() : ToneRateHz;
    // Above half the rate a square wave only aliases; keep it just below.
    return sound_on(rate_hz, [&] {
        Mix.tone_hz = std::min(frequency_hz, rate_hz / 2 - 1);
        Mix.tone_started = Clock::now();
        Mix.tone_frames_played = 0;
        Mix.tone_frames_left = -1;
    });
}

void audio_tone_off()
{
    with_audio_held([] {
        if (Mix.tone_hz == 0) return;
        const auto on_ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Mix.tone_started);
        const long owed = static_cast<long>(on_ms.count()) * audio_device_rate() / 1000 - Mix.tone_frames_played;
        Mix.tone_frames_left = std::max(owed, 0L);
    });
}

void shut_down_audio()
{
    close_audio_device();
    Mix = Mixer{};
}
