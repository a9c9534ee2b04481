// Modules that crash libxmp (Debian's 4.5.0) while it plays them: the renderer process
// dies, the program goes on, silent.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "mod_builder.h"
#include "mod_player.h"
#include "music_render.h"
#include "music_test.h"

namespace {

using ModuleRegressionTest = MusicTest;

std::vector<std::uint8_t> module_bytes(const char* name)
{
    std::ifstream in(std::string(ZOL_SOURCE_DIR) + "/tests/data/modules/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void expect_player_free()
{
    std::filesystem::copy_file(std::filesystem::path(ZOL_SOURCE_DIR) / "sample-release" / "ZOLTUNE.MOD", "GOOD.MOD");
    EXPECT_EQ(mod_play(SoundBlaster, 10000, 0, 4, "GOOD.MOD"), ModPlaying);
    mod_stop();
}

// Found by fuzzing: libxmp writes through a null pointer in xmp_play_frame while it
// plays this mutated MOD (the stock xmp player crashes on it too).
TEST_F(ModuleRegressionTest, PlayFrameNullWriteIsRefusedOrSilentNotFatal)
{
    const std::vector<std::uint8_t> bytes = module_bytes("play_frame_null_write.mod");
    ASSERT_FALSE(bytes.empty());
    write_bytes("A.MOD", bytes);
    for (int slide_switch : {0, 1})
        for (MusicDevice device : {SoundBlaster, PcSpeaker}) {
            SCOPED_TRACE(slide_switch * 10 + device);
            const ModStatus status = mod_play(device, 10000, slide_switch, 4, "A.MOD");
            // A module that plays must play on: render well past where libxmp fell over.
            if (status == ModPlaying) wait_for_frames(frames_written() + 60'000);
            else EXPECT_EQ(status, ModNotAModule);
            mod_stop();
        }
    expect_player_free();
}

// The invert-loop effect (EFF) on an instrument whose sample data the file lacks makes
// libxmp write through a null pointer, here at tick 136,896 (position 69 of 70 at speed
// 31), 22 minutes into the music: far past anything a trial play before the start
// could afford to cover. The music plays up to there, then the program hears silence.
TEST_F(ModuleRegressionTest, RendererCrashLongAfterTheStartLeavesSilence)
{
    ModLayout layout{.pattern_count = 2, .notes = {}, .missing_sample_words = 0xffff};
    layout.orders.assign(70, 0);
    layout.orders.back() = 1;
    layout.notes = {
        {.row = 0, .channel = 0, .effect = 0xf, .parameter = 31}, // a held note, speed 31
        {.row = 0, .channel = 1, .instrument = 0, .period = 0, .effect = 0xf, .parameter = 0xff}, // 255 BPM
        {.pattern = 1, .row = 0, .channel = 2, .instrument = 2, .effect = 0xe, .parameter = 0xff},
    };
    write_bytes("LATE.MOD", build_mod(layout));
    // The test takes the frames itself, as fast as the renderer makes them.
    remove_audio_output();
    constexpr int RateHz = 8000;
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "LATE.MOD"), ModPlaying);

    // A tick at 255 BPM lasts 2.5 / 255 s: 78 or 79 frames at 8000 Hz.
    constexpr std::size_t FaultFrame = std::size_t{136'896} * 5 * RateHz / 2 / 255;
    constexpr std::size_t SilenceFrames = 10 * RateHz;
    std::vector<std::int16_t> block(2 * 1024);
    std::size_t pulled = 0;
    std::size_t last_sound = 0;
    while (pulled < last_sound + SilenceFrames && pulled < 2 * FaultFrame) {
        render_music(block.data(), 1024);
        for (std::size_t i = 0; i < block.size(); ++i)
            if (block[i] != 0) last_sound = pulled + i / 2;
        pulled += 1024;
    }
    EXPECT_GT(last_sound, FaultFrame * 99 / 100) << "the music ended early";
    EXPECT_LT(last_sound, FaultFrame * 101 / 100) << "the music went on past the fault";
    EXPECT_GE(pulled, last_sound + SilenceFrames) << "no silence after the fault";
    mod_stop();
    expect_player_free();
}

} // namespace
