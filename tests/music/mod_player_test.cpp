// The MOD player on SDL's disk driver: the module at the mixing rate and looping, the
// refusals, stop, the speaker's coarse sound, volumes, and the render processes: what
// they hold, a hung or killed renderer or host costing the music and nothing else.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "mod_builder.h"
#include "audio_output.h"
#include "mod_player.h"
#include "module_file.h"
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
ModLayout held_note() { return ModLayout{.notes = {ModNote{.row = 0, .channel = 0}}}; }

using ModPlayerTest = MusicTest;

TEST_F(ModPlayerTest, PlaysTheModuleAtTheMixingRate)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    mod_init();
    mod_set_volumes(255, 255, 255, 255);
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    // One second of sound after the first tick, counted on the left channel.
    const auto left = left_channel(wait_for_sound(RateHz + TickFrames));
    EXPECT_GT(peak(left, TickFrames, RateHz), 3000);
    EXPECT_NEAR(rising_edges(left, TickFrames, RateHz), SquareHz, SquareHz * 0.03);
}

TEST_F(ModPlayerTest, EndlessLoopStartsAgainAtTheFirstPositionWhateverTheRestartByte)
{
    // Position 0 sounds a note, position 1 silences it; each lasts 8 one-tick rows
    // (speed 1, pattern break on row 7). The restart byte says position 1.
    ModLayout layout{.pattern_count = 2, .orders = {0, 1}, .restart = 1, .notes = {}};
    layout.notes = {
        {.pattern = 0, .row = 0, .channel = 0},
        {.pattern = 0, .row = 0, .channel = 1, .instrument = 0, .period = 0, .effect = 0xf, .parameter = 1},
        {.pattern = 0, .row = 7, .channel = 2, .instrument = 0, .period = 0, .effect = 0xd},
        {.pattern = 1, .row = 0, .channel = 0, .effect = 0xc, .parameter = 0},
        {.pattern = 1, .row = 7, .channel = 2, .instrument = 0, .period = 0, .effect = 0xd},
    };
    write_bytes("LOOP.MOD", build_mod(layout));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "LOOP.MOD"), ModPlaying);

    constexpr std::size_t PositionFrames = 8 * TickFrames;
    const auto left = left_channel(wait_for_sound(8 * PositionFrames));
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
    EXPECT_GT(peak(left_channel(wait_for_sound(RateHz)), TickFrames, RateHz - TickFrames), 3000);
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

TEST_F(ModPlayerTest, StopLeavesTheOutputSilent)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    wait_for_sound(RateHz);
    mod_stop();
    // What was rendered before the stop may still be on its way to the file: one
    // device buffer (512 frames) and the file's own buffering (1024 frames).
    const std::size_t stopped_at = frames_written() + 2048;
    const auto samples = wait_for_frames(stopped_at + RateHz);
    EXPECT_EQ(peak(samples, 2 * stopped_at, 2 * RateHz), 0);
    mod_stop(); // a second stop does nothing
}

TEST_F(ModPlayerTest, SpeakerSoundsCoarserThanTheSoundBlaster)
{
    // A sine on two channels, panned apart: the full output keeps its smooth levels
    // and its stereo, the speaker is mono with a handful of levels.
    ModLayout layout{.notes = {{.row = 0, .channel = 0}, {.row = 0, .channel = 1, .period = 320}}, .sine = true};
    write_bytes("TUNE.MOD", build_mod(layout));
    struct Result {
        std::set<int> levels;
        bool mono = true;
        int loudest = 0;
    };
    const auto play_on = [&](MusicDevice device) {
        Result result;
        EXPECT_EQ(mod_play(device, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
        const auto samples = wait_for_sound(RateHz + TickFrames);
        for (std::size_t i = 2 * TickFrames; i < samples.size(); i += 2) {
            result.levels.insert(samples[i]);
            result.mono = result.mono && samples[i] == samples[i + 1];
        }
        result.loudest = peak(samples, 2 * TickFrames, 2 * RateHz);
        mod_stop();
        shut_down_audio(); // the next play writes a fresh file
        return result;
    };
    const Result sound_blaster = play_on(SoundBlaster);
    const Result speaker = play_on(PcSpeaker);
    EXPECT_FALSE(sound_blaster.mono);
    EXPECT_GT(sound_blaster.levels.size(), 1000u);
    EXPECT_TRUE(speaker.mono);
    EXPECT_LE(speaker.levels.size(), 64u);
    EXPECT_GT(speaker.loudest, 3000);
}

TEST_F(ModPlayerTest, SlideSwitchAndChannelVolumesAreHonoured)
{
    // A note on channel 1 that slides its volume down by 15 a tick (A0F), held on
    // the following rows (A00 goes on sliding): silent after 5 ticks, unless slides
    // are ignored.
    ModLayout layout{.notes = {{.row = 0, .channel = 0, .effect = 0xa, .parameter = 0x0f}}};
    for (int row = 1; row < 64; ++row)
        layout.notes.push_back({.row = row, .channel = 0, .instrument = 0, .period = 0, .effect = 0xa});
    write_bytes("SLIDE.MOD", build_mod(layout));
    struct Case {
        const char* name;
        int slide_switch;
        std::uint8_t channel1_volume;
        bool heard_later;
    };
    for (const Case c : {Case{"slides played", 0, 255, false}, Case{"slides ignored", 1, 255, true},
                         Case{"channel 1 muted", 1, 0, false}}) {
        SCOPED_TRACE(c.name);
        mod_set_volumes(c.channel1_volume, 255, 255, 255);
        ASSERT_EQ(mod_play(SoundBlaster, RateHz, c.slide_switch, 4, "SLIDE.MOD"), ModPlaying);
        // A muted channel never sounds, so there is no first sound to count from.
        const auto left = left_channel(c.channel1_volume == 0 ? wait_for_frames(RateHz) : wait_for_sound(RateHz));
        const int later = peak(left, 20 * TickFrames, 10 * TickFrames);
        if (c.heard_later)
            EXPECT_GT(later, 3000);
        else
            EXPECT_LT(later, 100);
        mod_stop();
        shut_down_audio();
    }
}

TEST_F(ModPlayerTest, ChannelVolumeSetWhilePlayingIsHeard)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    wait_for_sound(RateHz);
    mod_set_volumes(0, 255, 255, 255);
    // What the renderer had made before it took the change still plays: less than two
    // seconds of frames wait between it and the output.
    const std::size_t changed_at = frames_written();
    const auto samples = wait_for_frames(changed_at + 4 * RateHz);
    EXPECT_LT(peak(samples, 2 * (changed_at + 3 * RateHz), 2 * RateHz), 100);
}

// A renderer that stops answering (here: stopped by a signal, as a libxmp caught in an
// endless loop would be) costs the music and nothing else: the output goes on, silent,
// and mod_stop ends and reaps it.
TEST_F(ModPlayerTest, HungRendererLeavesSilenceAndIsEndedByStop)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    wait_for_sound(RateHz);
    std::vector<int> renderers;
    for (int host : child_processes(getpid()))
        for (int renderer : child_processes(host)) renderers.push_back(renderer);
    ASSERT_EQ(renderers.size(), 1u);
    ASSERT_EQ(kill(renderers[0], SIGSTOP), 0);
    ASSERT_TRUE(wait_for_process_state(renderers[0], "T"));

    const std::size_t hung_at = frames_written();
    const auto samples = wait_for_frames(hung_at + 4 * RateHz);
    EXPECT_EQ(peak(samples, 2 * (hung_at + 3 * RateHz), 2 * RateHz), 0);
    mod_stop();
    EXPECT_NE(kill(renderers[0], 0), 0) << "the renderer is still there";
    EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
}

// The signals from 32 to SIGRTMIN belong to the C library, which keeps its own handlers
// there (the first thread a process starts sets one) and lets no program change them.
unsigned long long c_library_signals()
{
    unsigned long long mask = 0;
    for (int signal_number = 32; signal_number < SIGRTMIN; ++signal_number) mask |= 1ull << (signal_number - 1);
    return mask;
}

// What the host and the renderer hold: /dev/null for standard input, output and
// error, their sockets and the module, no signal handler of the program's, and
// sessions of their own (no controlling terminal).
TEST_F(ModPlayerTest, RenderProcessesHoldNothingOfTheProgram)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    const std::vector<int> hosts = child_processes(getpid());
    ASSERT_EQ(hosts.size(), 1u);
    const std::vector<int> renderers = child_processes(hosts[0]);
    ASSERT_EQ(renderers.size(), 1u);
    for (const int pid : {hosts[0], renderers[0]}) {
        SCOPED_TRACE(pid == hosts[0] ? "host" : "renderer");
        const std::filesystem::path proc = "/proc/" + std::to_string(pid);
        for (const auto& fd : std::filesystem::directory_iterator(proc / "fd")) {
            // The host closes what it passed on to the renderer after the fork, perhaps
            // as it is looked at: a descriptor gone meanwhile is not held.
            std::error_code gone;
            const std::string target = std::filesystem::read_symlink(fd.path(), gone).string();
            if (gone) continue;
            const int number = std::stoi(fd.path().filename().string());
            if (number <= 2) {
                EXPECT_EQ(target, "/dev/null") << number;
            } else {
                EXPECT_TRUE(target.starts_with("socket:") || target.starts_with("/memfd:")) << number << " " << target;
            }
        }
        std::ifstream status(proc / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("SigCgt:") || line.starts_with("SigIgn:") || line.starts_with("SigBlk:")) {
                EXPECT_EQ(std::stoull(line.substr(7), nullptr, 16) & ~c_library_signals(), 0u) << line;
            }
        }
        EXPECT_EQ(getsid(pid), pid);
    }
}

TEST_F(ModPlayerTest, RenderHostKilledFromOutsideCostsTheMusicThenIsStartedAgain)
{
    write_bytes("TUNE.MOD", build_mod(held_note()));
    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    wait_for_sound(RateHz);
    const std::vector<int> hosts = child_processes(getpid());
    ASSERT_EQ(hosts.size(), 1u);
    const std::vector<int> renderers = child_processes(hosts[0]);
    ASSERT_EQ(renderers.size(), 1u);
    ASSERT_EQ(kill(hosts[0], SIGKILL), 0);
    // The renderer dies with its host, though not in the same instant.
    ASSERT_TRUE(wait_for_process_state(renderers[0], "Z"));
    const std::size_t killed_at = frames_written();
    const auto samples = wait_for_frames(killed_at + 4 * RateHz);
    EXPECT_EQ(peak(samples, 2 * (killed_at + 3 * RateHz), 2 * RateHz), 0);
    mod_stop();
    shut_down_audio(); // the next play writes a fresh file

    ASSERT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    EXPECT_GT(peak(wait_for_sound(RateHz), 0, 2 * RateHz), 3000);
    EXPECT_EQ(child_processes(getpid()).size(), 1u) << "the killed host is reaped, one new one runs";
}

TEST_F(ModPlayerTest, WithoutAudioOutputModulesStillLoadAndReport)
{
    remove_audio_output();
    write_bytes("TUNE.MOD", build_mod(held_note()));
    write_bytes("BAD.MOD", {1, 2, 3});
    mod_init();
    EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "BAD.MOD"), ModNotAModule);
    EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModPlaying);
    EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "TUNE.MOD"), ModAlreadyPlaying);
    mod_stop();
    EXPECT_FALSE(audio_tone_on(440));
    EXPECT_FALSE(std::filesystem::exists(audio_file_));
}

TEST_F(ModPlayerTest, NamesAreFoundWhateverTheirLetterCase)
{
    write_bytes("vistrel.dat", build_mod(held_note()));
    EXPECT_EQ(mod_play(SoundBlaster, RateHz, 0, 4, "VISTREL.DAT"), ModPlaying);
}

TEST_F(ModPlayerTest, ShippedTunesPlayOnBothDevices)
{
    for (const char* name : {"VISTREL.DAT", "ZOLTUNE.MOD"}) {
        for (const MusicDevice device : {SoundBlaster, PcSpeaker}) {
            SCOPED_TRACE(testing::Message() << name << " on device " << device);
            std::filesystem::copy_file(std::filesystem::path(ZOL_SOURCE_DIR) / "sample-release" / name, name,
                                       std::filesystem::copy_options::overwrite_existing);
            ASSERT_EQ(mod_play(device, RateHz, 0, 4, name), ModPlaying);
            const auto samples = wait_for_sound(10 * RateHz);
            EXPECT_GT(peak(samples, 0, samples.size()), 8000);
            mod_stop();
            shut_down_audio();
        }
    }
}

TEST(ModuleLoadError, OutOfMemoryIsToldApartFromNotAModule)
{
    struct Case {
        int xmp_result;
        int error_number;
        ModStatus status;
    };
    for (const Case c : {Case{0, 0, ModPlaying}, Case{-XMP_ERROR_SYSTEM, ENOMEM, ModNoMemory},
                         Case{-XMP_ERROR_LOAD, ENOMEM, ModNoMemory}, Case{-XMP_ERROR_FORMAT, 0, ModNotAModule},
                         Case{-XMP_ERROR_SYSTEM, EIO, ModNotAModule}, Case{-XMP_ERROR_LOAD, 0, ModNotAModule}}) {
        SCOPED_TRACE(testing::Message() << c.xmp_result << " errno " << c.error_number);
        EXPECT_EQ(status_of_load_error(c.xmp_result, c.error_number), c.status);
    }
}

} // namespace
