// Feeds arbitrary bytes to the module loader as mod_play uses it, then plays what
// loads for a few seconds of both devices' output: neither may crash, hang or leak.
#include <xmp.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "module_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    xmp_context context = xmp_create_context();
    if (load_module_bytes(context, {data, size}) == ModPlaying) {
        prepare_module(context, static_cast<int>(size & 1), EndModeLoop);
        if (xmp_start_player(context, 10000, (size & 2) != 0 ? XMP_FORMAT_MONO : 0) == 0) {
            std::array<std::int16_t, 2 * 1024> buffer{};
            for (int i = 0; i < 30; ++i)
                xmp_play_buffer(context, buffer.data(), static_cast<int>(sizeof buffer), 0);
            xmp_end_player(context);
        }
        xmp_release_module(context);
    }
    xmp_free_context(context);
    return 0;
}
