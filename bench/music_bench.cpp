// What the background music costs: processor time for a minute of the viewer's tune on
// each device (the program's side and its renderer process together), beside the `xmp`
// command-line player rendering the same minute to a file, and the peak resident size
// of a process that plays the tune on a real audio thread (SDL's disk driver), beside
// one that only starts.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio_output.h"
#include "mod_player.h"
#include "music_render.h"
#include "render_host.h"

namespace {

constexpr int RateHz = 10000;
constexpr int MinuteFrames = 60 * RateHz;
const std::filesystem::path Tune = std::filesystem::path(ZOL_SOURCE_DIR) / "sample-release" / "VISTREL.DAT";

double cpu_seconds(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Plays a minute of the tune per iteration in a child process that pulls the frames
// from the renderer as fast as it makes them, then stops. The iteration time is the
// processor time of that process and of the render host and renderer it started, as
// the kernel counts it once all three are reaped.
void minute_of_music(benchmark::State& state, MusicDevice device)
{
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1); // pulled here, not by an audio thread
            std::filesystem::current_path(Tune.parent_path());
            if (mod_play(device, RateHz, 0, 4, Tune.filename().string()) != ModPlaying) _exit(1);
            std::vector<std::int16_t> buffer(2 * 1024);
            for (int frames = 0; frames < MinuteFrames; frames += 1024) render_music(buffer.data(), 1024);
            benchmark::DoNotOptimize(buffer.data());
            mod_stop();
            shut_down_render_host();
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the tune does not play");
            return;
        }
        state.SetIterationTime(cpu_seconds(usage));
    }
    state.counters["music_minutes"] = benchmark::Counter(static_cast<double>(state.iterations()));
}

// Runs a command to its end, its output thrown away; returns its resource use, or
// false when it failed.
bool run_child(const std::vector<std::string>& arguments, rusage& usage)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    return wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_MinuteOnSoundBlaster(benchmark::State& state) { minute_of_music(state, SoundBlaster); }
void BM_MinuteOnPcSpeaker(benchmark::State& state) { minute_of_music(state, PcSpeaker); }

// The reference: libxmp's own command-line player writing the same minute (argument:
// seconds; 1 shows its start-up cost), 10000 Hz stereo, to a raw file. Its CPU time,
// as the kernel counts it, is the iteration time.
void BM_MinuteWithXmpCommand(benchmark::State& state)
{
    for (auto _ : state) {
        rusage usage{};
        if (!run_child({"xmp", "--norc", "--quiet", "-d", "file", "-o", "/dev/null", "-f", std::to_string(RateHz),
                        "-t", std::to_string(state.range(0)), Tune.string()},
                       usage)) {
            state.SkipWithError("the xmp command is not installed or failed (Debian package xmp)");
            return;
        }
        state.SetIterationTime(cpu_seconds(usage));
    }
}

// Peak resident size of this program in a child process that plays the tune for
// seconds_played of audio through SDL's disk driver (as fast as it renders) and stops;
// seconds_played 0 only starts and ends, the baseline.
long peak_resident_kib(int seconds_played)
{
    const std::filesystem::path audio = std::filesystem::temp_directory_path() / ("zol-bench-" + std::to_string(getpid()));
    const pid_t child = fork();
    if (child == 0) {
        if (seconds_played > 0) {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
            setenv("SDL_DISKAUDIODELAY", "0", 1);
            std::filesystem::current_path(Tune.parent_path());
            mod_init();
            if (mod_play(SoundBlaster, RateHz, 0, 4, Tune.filename().string()) != ModPlaying) _exit(1);
            const auto wanted = static_cast<std::uintmax_t>(seconds_played) * RateHz * 4;
            std::error_code error;
            while (std::filesystem::file_size(audio, error) < wanted) std::this_thread::yield();
            mod_stop();
            shut_down_audio();
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::filesystem::remove(audio);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void BM_PeakResidentWhilePlaying(benchmark::State& state)
{
    long playing = 0;
    long baseline = 0;
    for (auto _ : state) {
        playing = peak_resident_kib(30);
        baseline = peak_resident_kib(0);
    }
    if (playing < 0 || baseline < 0) state.SkipWithError("the child process failed");
    state.counters["peak_kib"] = static_cast<double>(playing);
    state.counters["baseline_kib"] = static_cast<double>(baseline);
    rusage usage{};
    if (run_child({"xmp", "--norc", "--quiet", "-d", "file", "-o", "/dev/null", "-t", "30", Tune.string()}, usage))
        state.counters["xmp_command_kib"] = static_cast<double>(usage.ru_maxrss);
}

} // namespace

BENCHMARK(BM_MinuteOnSoundBlaster)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_MinuteOnPcSpeaker)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_MinuteWithXmpCommand)->Arg(60)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PeakResidentWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(1);
