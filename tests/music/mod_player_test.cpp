#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "mod_builder.h"
#include "mod_player.h"
#include "music_test.h"

namespace {

constexpr int RateHz = 10000;
// At 125 BPM a tick is 20 ms: 200 frames at 10000 Hz.
constexpr std::size_t TickFrames = 200;

// Instrument 1 at C-2 (period 428) plays its 32-sample square at 7093789.2 / 856
// samples a second: a 259 Hz tone.
constexpr double SquareHz = 7093789.2 / (2 * 428) / 32;

int rising_edges(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count)
{
    int edges = 0;
    for (std::size_t i = first + 1; i < std::min(samples.size(), first + count); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++edges;
    return edges;
}

// One held note on channel 1.
ModSpec held_note() { return ModSpec{.notes = {ModNote{.row = 0, .channel = 0}}}; }

using ModPlayerTest = MusicTest;

TEST_F(ModPlayerTest, PlaysTheModuleAtTheMixingRate)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    mod_init();
    mod_set_volumes(255, 255, 255, 255);
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    // One second of sound after the first tick, counted on the left channel.
    const auto left = left_channel(wait_for_frames(RateHz + TickFrames));
    EXPECT_GT(peak(left, TickFrames, RateHz), 3000);
    EXPECT_NEAR(rising_edges(left, TickFrames, RateHz), SquareHz, SquareHz * 0.03);
}

TEST_F(ModPlayerTest, EndlessLoopStartsAgainAtTheFirstPositionWhateverTheRestartByte)
{
    // Position 0 sounds a note, position 1 silences it; each lasts 8 one-tick rows
    // (speed 1, pattern break on row 7). The restart byte says position 1.
    ModSpec spec{.pattern_count = 2, .orders = {0, 1}, .restart = 1, .notes = {}};
    spec.notes = {
        {.pattern = 0, .row = 0, .channel = 0},
        {.pattern = 0, .row = 0, .channel = 1, .instrument = 0, .period = 0, .effect = 0xf, .parameter = 1},
        {.pattern = 0, .row = 7, .channel = 2, .instrument = 0, .period = 0, .effect = 0xd},
        {.pattern = 1, .row = 0, .channel = 0, .effect = 0xc, .parameter = 0},
        {.pattern = 1, .row = 7, .channel = 2, .instrument = 0, .period = 0, .effect = 0xd},
    };
    write_bytes("LOOP.MOD", build_mod(spec));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "LOOP.MOD"), ModPlaying);

    constexpr std::size_t PositionFrames = 8 * TickFrames;
    const auto left = left_channel(wait_for_frames(8 * PositionFrames));
    for (std::size_t position = 0; position < 8; ++position) {
        SCOPED_TRACE("position played " + std::to_string(position));
        // The middle of each position, away from the edges of the volume ramps.
        const int level = peak(left, position * PositionFrames + TickFrames, PositionFrames - 2 * TickFrames);
        if (position % 2 == 0)
            EXPECT_GT(level, 3000);
        else
            EXPECT_LT(level, 100);
    }
}

TEST_F(ModPlayerTest, ASecondPlayIsRefusedAndTheFirstGoesOn)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "OTHER.MOD"), ModAlreadyPlaying);
    EXPECT_GT(peak(left_channel(wait_for_frames(RateHz)), TickFrames, RateHz - TickFrames), 3000);
}

TEST_F(ModPlayerTest, FilesThatAreNotModulesAreRefused)
{
    const auto module = build_mod(held_note());
    std::vector<std::uint8_t> noise(4000);
    std::mt19937 random(7);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());

    write_bytes("EMPTY.MOD", {});
    write_bytes("HALF.MOD", {module.begin(), module.begin() + 1100});
    write_bytes("HEADER.MOD", {module.begin(), module.begin() + 600});
    write_bytes("NOISE.MOD", noise);
    std::filesystem::create_directory("DIR.MOD");
    ASSERT_EQ(mkfifo("PIPE.MOD", 0600), 0);
    std::filesystem::create_symlink("PIPE.MOD", "LINK.MOD");

    struct Case {
        const char* name;
    };
    for (const Case c : {Case{"MISSING.MOD"}, Case{""}, Case{"EMPTY.MOD"}, Case{"HALF.MOD"}, Case{"HEADER.MOD"},
                         Case{"NOISE.MOD"}, Case{"DIR.MOD"}, Case{"PIPE.MOD"}, Case{"LINK.MOD"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, c.name), ModNotAModule);
    }
    // None of them left the player busy.
    write_bytes("TUNE.MOD", module);
    EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
}

} // namespace
