#include "module_renderer.h"

#include <sys/socket.h>
#include <unistd.h>
#include <xmp.h>

#include <cerrno>
#include <cstring>

#include "module_file.h"
#include "render_stream.h"
#include "speaker_sound.h"

namespace {

// About 100 ms of music at the programs' rate: one pipe-sized write.
constexpr int BlockFrames = 1024;
// What the stream holds ahead of the player: well over a device buffer, little
// enough that a volume change is soon heard. The kernel doubles it: about 1.5 s of
// frames at 10000 Hz.
constexpr int AheadBytes = 32 * 1024;

struct Renderer {
    xmp_context context = nullptr;
    int stream = -1;
    bool speaker = false;
    bool loops = true;
    SpeakerState speaker_state{};
    std::array<std::uint8_t, VolumeMessageBytes> message{};
    int message_bytes = 0;
};

Renderer Render{};

void apply_volumes(const std::array<std::uint8_t, 4>& volumes)
{
    xmp_set_player(Render.context, XMP_PLAYER_VOLUME, 100);
    for (int channel = 0; channel < 4; ++channel)
        xmp_channel_vol(Render.context, channel, volumes[static_cast<std::size_t>(channel)] * 100 / 255);
}

void send_all(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t sent = send(Render.stream, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) _exit(0); // the player is gone
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

[[noreturn]] void report_and_end(ModStatus status)
{
    const auto byte = static_cast<std::uint8_t>(status);
    send_all(&byte, 1);
    _exit(0);
}

// Takes the volume messages that have come in; the last whole one counts.
void take_volume_messages()
{
    for (;;) {
        const ssize_t got = recv(Render.stream, Render.message.data() + Render.message_bytes,
                                 static_cast<std::size_t>(VolumeMessageBytes - Render.message_bytes), MSG_DONTWAIT);
        if (got == 0) _exit(0);
        if (got < 0) return;
        Render.message_bytes += static_cast<int>(got);
        if (Render.message_bytes == VolumeMessageBytes) {
            apply_volumes(Render.message);
            Render.message_bytes = 0;
        }
    }
}

// False once the module has ended (end modes other than the endless loop).
bool play_into(std::int16_t* samples, int bytes)
{
    // Loop count 0 plays on for ever; 1 ends after the module's last position.
    return xmp_play_buffer(Render.context, samples, bytes, Render.loops ? 0 : 1) == 0;
}

bool render_block(std::int16_t* frames)
{
    if (!Render.speaker) return play_into(frames, BlockFrames * StreamFrameBytes);
    // Mono into the buffer's second half, then spread over both channels from the
    // front: frame i's two samples never overtake mono sample i or any later one.
    std::int16_t* mono = frames + BlockFrames;
    if (!play_into(mono, BlockFrames * static_cast<int>(sizeof(std::int16_t)))) return false;
    speaker_sound(Render.speaker_state, {mono, static_cast<std::size_t>(BlockFrames)});
    for (int i = 0; i < BlockFrames; ++i) {
        const std::int16_t sample = mono[i];
        frames[2 * i] = sample;
        frames[2 * i + 1] = sample;
    }
    return true;
}

} // namespace

void run_module_renderer(int stream_fd, std::span<const std::uint8_t> module, const RenderRequest& request)
{
    Render.stream = stream_fd;
    setsockopt(stream_fd, SOL_SOCKET, SO_SNDBUF, &AheadBytes, sizeof AheadBytes);
    Render.context = xmp_create_context();
    if (Render.context == nullptr) report_and_end(ModNoMemory);
    const ModStatus loaded = load_module_bytes(Render.context, module);
    if (loaded != ModPlaying) report_and_end(loaded);
    prepare_module(Render.context, request.slide_switch, request.end_mode);

    Render.speaker = request.speaker != 0;
    Render.loops = request.end_mode == EndModeLoop;
    Render.speaker_state = SpeakerState{.rate_hz = request.rate_hz};
    errno = 0;
    if (xmp_start_player(Render.context, request.rate_hz, Render.speaker ? XMP_FORMAT_MONO : 0) != 0)
        report_and_end(errno == ENOMEM ? ModNoMemory : ModNotAModule);
    // The speaker has no interpolation to smooth the samples.
    xmp_set_player(Render.context, XMP_PLAYER_INTERP, Render.speaker ? XMP_INTERP_NEAREST : XMP_INTERP_SPLINE);
    apply_volumes(request.volumes);
    const std::uint8_t playing = ModPlaying;
    send_all(&playing, 1);

    static std::int16_t frames[2 * BlockFrames];
    for (;;) {
        take_volume_messages();
        if (!render_block(frames)) _exit(0); // the end of the module: the player hears silence
        send_all(frames, sizeof frames);
    }
}
