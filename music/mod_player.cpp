// The four player operations over libxmp. The module is loaded and started on the
// program's thread; from then on only the audio thread renders it, and the program's
// thread touches the player again only with the audio thread held off (mod_stop,
// mod_set_volumes). Nothing here writes to the screen or to standard output/error.
#include "mod_player.h"

#include <xmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "audio_output.h"
#include "module_check.h"
#include "module_file.h"
#include "music_render.h"
#include "program_end.h"
#include "sdl_audio.h"
#include "speaker_sound.h"

namespace {

struct PlayerState {
    xmp_context context = nullptr;
    bool playing = false;
    bool speaker = false;
    bool loops = true;
    std::array<std::uint8_t, 4> volumes{255, 255, 255, 255};
    SpeakerState speaker_state{};
};

PlayerState Player{};

// libxmp's own limits on the mixing rate.
constexpr int LowestRateHz = 8000;
constexpr int HighestRateHz = 48000;

void apply_volumes()
{
    if (Player.context == nullptr) return;
    xmp_set_player(Player.context, XMP_PLAYER_VOLUME, 100);
    for (int channel = 0; channel < 4; ++channel)
        xmp_channel_vol(Player.context, channel, Player.volumes[static_cast<std::size_t>(channel)] * 100 / 255);
}

void play_into(std::int16_t* samples, int bytes)
{
    // Loop count 0 plays on for ever; 1 ends after the module's last position.
    if (xmp_play_buffer(Player.context, samples, bytes, Player.loops ? 0 : 1) != 0)
        std::memset(samples, 0, static_cast<std::size_t>(bytes));
}

} // namespace

void render_music(std::int16_t* frames, int frame_count)
{
    if (!Player.playing) {
        std::memset(frames, 0, static_cast<std::size_t>(frame_count) * 2 * sizeof(std::int16_t));
        return;
    }
    if (!Player.speaker) {
        play_into(frames, frame_count * 2 * static_cast<int>(sizeof(std::int16_t)));
        return;
    }
    // Mono into the buffer's second half, then spread over both channels from the
    // front: frame i's two samples never overtake mono sample i or any later one.
    std::int16_t* mono = frames + frame_count;
    play_into(mono, frame_count * static_cast<int>(sizeof(std::int16_t)));
    speaker_sound(Player.speaker_state, {mono, static_cast<std::size_t>(frame_count)});
    for (int i = 0; i < frame_count; ++i) {
        const std::int16_t sample = mono[i];
        frames[2 * i] = sample;
        frames[2 * i + 1] = sample;
    }
}

namespace {

void free_player()
{
    if (Player.context == nullptr) return;
    xmp_free_context(Player.context); // ends the player and releases the module
    Player.context = nullptr;
}

} // namespace

void mod_init() { start_audio_subsystem(); }

void mod_set_volumes(std::uint8_t channel1, std::uint8_t channel2, std::uint8_t channel3, std::uint8_t channel4)
{
    with_audio_held([&] {
        Player.volumes = {channel1, channel2, channel3, channel4};
        apply_volumes();
    });
}

ModStatus mod_play(MusicDevice device, int mixing_rate_hz, int slide_switch, int end_mode, std::string_view file_name)
{
    if (Player.playing) return ModAlreadyPlaying;
    Player.context = xmp_create_context();
    if (Player.context == nullptr) return ModNoMemory;
    const ModStatus loaded = load_module_file(Player.context, file_name);
    if (loaded != ModPlaying) {
        free_player();
        return loaded;
    }

    prepare_module(Player.context, slide_switch, end_mode);

    const int rate_hz = std::clamp(mixing_rate_hz, LowestRateHz, HighestRateHz);
    Player.speaker = device != SoundBlaster;
    Player.loops = end_mode == EndModeLoop;
    Player.speaker_state = SpeakerState{.rate_hz = rate_hz};
    const int format = Player.speaker ? XMP_FORMAT_MONO : 0;
    // The speaker has no interpolation to smooth the samples.
    const int interpolation = Player.speaker ? XMP_INTERP_NEAREST : XMP_INTERP_SPLINE;
    if (!module_plays_through(Player.context, rate_hz, format, interpolation)) {
        free_player();
        return ModNotAModule;
    }
    errno = 0;
    if (xmp_start_player(Player.context, rate_hz, format) != 0) {
        const ModStatus status = errno == ENOMEM ? ModNoMemory : ModNotAModule;
        free_player();
        return status;
    }
    xmp_set_player(Player.context, XMP_PLAYER_INTERP, interpolation);
    apply_volumes();
    Player.playing = true;
    at_program_end(mod_stop);
    // Without an audio output the module counts as playing all the same, unheard.
    start_music_output(rate_hz, render_music);
    return ModPlaying;
}

void mod_stop()
{
    if (!Player.playing) return;
    stop_music_output();
    free_player();
    Player.playing = false;
}
