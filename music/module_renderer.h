// The module renderer: the process that holds libxmp. It loads the module, reports the
// load result, then renders the music (through the speaker's character on device 0) and
// sends it as stereo frames until the player goes away or the module ends. Whatever
// libxmp does to it (a crash, a hang) stays in this process.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// How the module is to play; sent from the player to the renderer as it stands.
struct RenderRequest {
    std::int32_t rate_hz = 10000;
    std::int32_t slide_switch = 0;
    std::int32_t end_mode = 0;
    std::uint8_t speaker = 0; // 1: mono through the PC speaker's character
    std::array<std::uint8_t, 4> volumes{255, 255, 255, 255};
    std::uint64_t module_bytes = 0;
};

// Runs in the child; never returns. stream_fd is its end of the render stream.
[[noreturn]] void run_module_renderer(int stream_fd, std::span<const std::uint8_t> module,
                                      const RenderRequest& request);
