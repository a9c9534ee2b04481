#include "sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

#include "render_host.h"


namespace {

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    int rate_hz = 0;
    AudioFill fill = nullptr;
};

AudioDevice Device{};
// Whether SDL's audio subsystem has been started: a program that never sounded ends
// without loading SDL just to stop it.
bool SubsystemStarted = false;

// About 100 ms at the programs' 10000 Hz. Each buffer wakes the audio thread and the
// sound server's client code: 512 frames cost the audio thread 360 ms of processor
// time per minute through PulseAudio, 1024 frames 160 ms. A bell is never lost
// between two buffers (the mixer plays a tone for as long as it was on).
constexpr Uint16 BufferFrames = 1024;

// The rate the programs' music plays at: a device the probe opens at it is the one
// the player then plays on (closing and reopening a device costs 100 ms and more).
constexpr int ProbeRateHz = 10000;

void drop_log_line(void*, int, SDL_LogPriority, const char*) {}

// What a device plays before anything has a source on it.
void fill_silence(std::int16_t* frames, int frame_count)
{
    std::memset(frames, 0, static_cast<std::size_t>(frame_count) * 2 * sizeof(std::int16_t));
}

// alsa-lib, which SDL loads when it tries ALSA, prints its errors ("cannot find card")
// on standard error unless given a handler of its own; this one drops them. The
// library is loaded here the way SDL loads it, so both use the same instance.
void drop_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void quieten_alsa()
{
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(drop_alsa_error);
}

void fill_from_callback(void*, Uint8* stream, int length_bytes)
{
    const int frames = length_bytes / static_cast<int>(2 * sizeof(std::int16_t));
    Device.fill(reinterpret_cast<std::int16_t*>(stream), frames);
}

SDL_AudioSpec wanted_spec(int rate_hz)
{
    SDL_AudioSpec format{};
    format.freq = rate_hz;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = BufferFrames;
    format.callback = fill_from_callback;
    return format;
}

} // namespace

bool start_audio_subsystem()
{
    SDL_LogSetOutputFunction(drop_log_line, nullptr);
    quieten_alsa();
    if (SubsystemStarted) return true;
    // The render host is forked while the process has its one thread; the programs
    // fork it at their start, and whatever else plays (a test, a benchmark) does so
    // here, before SDL's audio subsystem starts threads of its own.
    start_render_host();
    // The terminal console owns SIGINT and SIGTERM; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SubsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return SubsystemStarted;
}

bool open_audio_device(int rate_hz, AudioFill fill)
{
    if (Device.id != 0 && Device.rate_hz == rate_hz) {
        lock_audio_device();
        Device.fill = fill;
        unlock_audio_device();
        return true;
    }
    if (Device.id != 0) {
        SDL_CloseAudioDevice(Device.id);
        Device = AudioDevice{};
    }
    if (!start_audio_subsystem()) return false;
    const SDL_AudioSpec wanted = wanted_spec(rate_hz);
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the server or card wants, so the
    // samples keep the rate they were rendered at.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) return false;
    Device = AudioDevice{id, rate_hz, fill};
    return true;
}

void start_audio_device()
{
    if (Device.id != 0) SDL_PauseAudioDevice(Device.id, 0);
}

int audio_device_rate() { return Device.rate_hz; }

bool audio_device_available() { return Device.id != 0 || open_audio_device(ProbeRateHz, fill_silence); }

void lock_audio_device()
{
    if (Device.id != 0) SDL_LockAudioDevice(Device.id);
}

void unlock_audio_device()
{
    if (Device.id != 0) SDL_UnlockAudioDevice(Device.id);
}

void close_audio_device()
{
    if (Device.id != 0) SDL_CloseAudioDevice(Device.id);
    Device = AudioDevice{};
    if (SubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SubsystemStarted = false;
}
