// The four player operations. libxmp never runs in the program's own process: mod_play
// reads the file and hands its bytes to a module renderer, a child process that loads
// the module, reports the load result, and streams the rendered music back. The audio
// thread plays what arrives; a renderer that crashes or hangs later leaves silence and
// nothing else. Nothing here writes to the screen or to standard output/error.
#include "mod_player.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "audio_output.h"
#include "module_file.h"
#include "music_render.h"
#include "render_host.h"
#include "render_stream.h"
#include "sdl_audio.h"

namespace {

struct PlayerState {
    bool playing = false;
    RenderStream stream{};
    std::array<std::uint8_t, 4> volumes{255, 255, 255, 255};
};

PlayerState Player{};

// libxmp's own limits on the mixing rate.
constexpr int LowestRateHz = 8000;
constexpr int HighestRateHz = 48000;
// A load takes milliseconds; a renderer that has said nothing by then hangs in it.
constexpr int LoadDeadlineMs = 3000;
// How long the audio thread waits for frames still on their way: far longer than
// rendering a device buffer takes, even on a loaded machine, and short enough that a
// renderer that has hung holds a bell or mod_stop up only briefly (the wait comes once;
// then frames are taken as they come, until they flow again).
constexpr int FrameWaitMs = 500;

void end_renderer()
{
    if (Player.stream.fd >= 0) close(Player.stream.fd);
    Player.stream = RenderStream{};
    stop_renderer();
}

} // namespace

void render_music(std::int16_t* frames, int frame_count)
{
    if (!Player.playing) {
        std::memset(frames, 0, static_cast<std::size_t>(frame_count) * StreamFrameBytes);
        return;
    }
    read_frames(Player.stream, frames, frame_count, FrameWaitMs);
}

void mod_init() { start_audio_subsystem(); }

void mod_set_volumes(std::uint8_t channel1, std::uint8_t channel2, std::uint8_t channel3, std::uint8_t channel4)
{
    Player.volumes = {channel1, channel2, channel3, channel4};
    // A playing renderer takes them before its next block; one that has gone needs none.
    if (Player.playing)
        (void)send(Player.stream.fd, Player.volumes.data(), VolumeMessageBytes, MSG_NOSIGNAL | MSG_DONTWAIT);
}

ModStatus mod_play(MusicDevice device, int mixing_rate_hz, int slide_switch, int end_mode, std::string_view file_name)
{
    if (Player.playing) return ModAlreadyPlaying;
    ModuleBytes module{};
    const ModStatus read = read_module_file(file_name, module);
    if (read != ModPlaying) return read;

    const RenderRequest request{
        .rate_hz = std::clamp(mixing_rate_hz, LowestRateHz, HighestRateHz),
        .slide_switch = slide_switch,
        .end_mode = end_mode,
        .speaker = static_cast<std::uint8_t>(device != SoundBlaster),
        .volumes = Player.volumes,
        .module_bytes = module.size,
    };
    const int stream = start_renderer(request, {module.data.get(), module.size});
    if (stream < 0) return ModNoMemory; // no process or memory for the renderer
    Player.stream = RenderStream{.fd = stream};
    const ModStatus loaded = read_load_status(stream, LoadDeadlineMs);
    if (loaded != ModPlaying) {
        end_renderer();
        return loaded;
    }
    Player.playing = true;
    // Without an audio output the module counts as playing all the same, unheard.
    start_music_output(request.rate_hz, render_music);
    return ModPlaying;
}

void mod_stop()
{
    if (!Player.playing) return;
    stop_music_output();
    end_renderer();
    Player.playing = false;
}
