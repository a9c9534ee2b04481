// Modules the module loader's fuzzer found, played as mod_play plays them.
#include <gtest/gtest.h>
#include <xmp.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "module_file.h"

namespace {

std::vector<std::uint8_t> module_bytes(const char* name)
{
    std::ifstream in(std::string(ZOL_SOURCE_DIR) + "/tests/data/modules/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Found by fuzzing, not mended yet: Debian's libxmp 4.5.0 writes through a null
// pointer in xmp_play_frame while it plays this mutated MOD (the stock xmp player
// crashes on it too), so a hostile *.MOD or VISTREL.DAT ends the program. Enable the
// test once the library, or a check of ours before playing, stops it.
TEST(ModuleRegressions, DISABLED_PlayFrameNullWrite)
{
    const std::vector<std::uint8_t> bytes = module_bytes("play_frame_null_write.mod");
    ASSERT_FALSE(bytes.empty());
    xmp_context context = xmp_create_context();
    if (load_module_bytes(context, bytes) == ModPlaying) {
        prepare_module(context, 1, EndModeLoop);
        ASSERT_EQ(xmp_start_player(context, 10000, 0), 0);
        std::array<std::int16_t, 2 * 1024> buffer{};
        for (int i = 0; i < 30; ++i) xmp_play_buffer(context, buffer.data(), static_cast<int>(sizeof buffer), 0);
        xmp_end_player(context);
        xmp_release_module(context);
    }
    xmp_free_context(context);
}

} // namespace
