// Modules the module loader's fuzzer found, played as mod_play plays them.
#include <gtest/gtest.h>
#include <xmp.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "mod_player.h"
#include "module_file.h"
#include "music_test.h"

namespace {

using ModuleRegressionTest = MusicTest;

std::vector<std::uint8_t> module_bytes(const char* name)
{
    std::ifstream in(std::string(ZOL_SOURCE_DIR) + "/tests/data/modules/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Found by fuzzing: Debian's libxmp 4.5.0 writes through a null pointer in
// xmp_play_frame while it plays this mutated MOD (the stock xmp player crashes on it
// too). The trial run in a child process refuses it, and the program goes on.
TEST_F(ModuleRegressionTest, PlayFrameNullWriteIsRefusedNotFatal)
{
    const std::vector<std::uint8_t> bytes = module_bytes("play_frame_null_write.mod");
    ASSERT_FALSE(bytes.empty());
    std::ofstream("A.MOD", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    for (int slide_switch : {0, 1})
        for (MusicDevice device : {SoundBlaster, PcSpeaker}) {
            SCOPED_TRACE(slide_switch * 10 + device);
            const ModStatus status = mod_play(device, 10000, slide_switch, 4, "A.MOD");
            // A module that plays must play on: render well past where libxmp fell over.
            if (status == ModPlaying) wait_for_frames(frames_written() + 60'000);
            else EXPECT_EQ(status, ModNotAModule);
            mod_stop();
        }
    // Whatever libxmp made of it, the player is free for a good module.
    std::ofstream("GOOD.MOD", std::ios::binary) << std::ifstream(std::string(ZOL_SOURCE_DIR) + "/sample-release/ZOLTUNE.MOD", std::ios::binary).rdbuf();
    EXPECT_EQ(mod_play(SoundBlaster, 10000, 0, 4, "GOOD.MOD"), ModPlaying);
    mod_stop();
}

} // namespace
