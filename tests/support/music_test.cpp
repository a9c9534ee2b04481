/*
 * Directs SDL's disk audio driver to a temporary file through environment variables and uses the
 * size of that file to tell how much has been played. The waits for samples build on one another:
 * frames_written measures, wait_for_frames polls it and reads the file, and wait_for_sound repeats
 * that until enough follows the leading silence. The process helpers read /proc in a similar
 * polling style, and the last two functions work on samples already read.
 */
#include "music_test.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio_output.h"
#include "mod_player.h"
#include "music_reset.h"

void MusicTest::SetUp()
{
    ScreenTest::SetUp();
    directory_.emplace();
    root_ = directory_->path();
    work_ = root_ / "work";
    audio_file_ = root_ / "audio.raw";
    std::filesystem::create_directories(work_);
    std::filesystem::current_path(work_);
    // The last argument replaces a value already in the environment, so the developer's own audio
    // settings have no effect on the test.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio_file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

void MusicTest::TearDown()
{
    // Music is reset first, while the directory and the driver settings still exist; the rest
    // undoes SetUp.
    reset_music_state();
    directory_.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    ScreenTest::TearDown();
}

// SDL reads the variable when it initialises audio, so this has to come before that. TearDown
// clears it again.
void MusicTest::remove_audio_output() { setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }

std::size_t MusicTest::frames_written() const
{
    std::error_code error;
    const auto bytes = std::filesystem::file_size(audio_file_, error);
    // A frame is two 16-bit samples, 4 bytes. A file not created yet counts as 0 frames, and a
    // partly written frame is rounded away.
    return error ? 0 : static_cast<std::size_t>(bytes) / 4;
}

std::vector<std::int16_t> MusicTest::wait_for_frames(std::size_t frame_count)
{
    // The disk driver runs flat out (no delay), so this is a matter of milliseconds;
    // the deadline only turns a player that never plays into a failure, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (frames_written() < frame_count) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "only " << frames_written() << " of " << frame_count << " frames were played";
            return {};
        }
        std::this_thread::yield();
    }
    std::ifstream in(audio_file_, std::ios::binary);
    // Reading starts at the beginning of the file each time and takes just the frames asked for,
    // even if more have been written.
    std::vector<std::int16_t> samples(frame_count * 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    return samples;
}

std::vector<std::int16_t> MusicTest::wait_for_sound(std::size_t frame_count)
{
    for (std::size_t wanted = frame_count;;) {
        std::vector<std::int16_t> samples = wait_for_frames(wanted);
        if (samples.empty()) return {};
        const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
        // Halving rounds down to a whole frame, so left and right stay paired: a first sound at
        // index 801 is in frame 400, and 800 samples are erased.
        const auto silent_frames = static_cast<std::size_t>(first - samples.begin()) / 2;
        if (first != samples.end() && wanted - silent_frames >= frame_count) {
            samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(2 * silent_frames));
            samples.resize(2 * frame_count);
            return samples;
        }
        // Asks for enough to cover the silence found, plus a margin. For 1000 frames with sound
        // from frame 400, only 600 are usable, so the next round waits for 2424. If all was
        // silent, the whole length counts as silence and the request keeps growing.
        wanted = silent_frames + frame_count + 1024;
    }
}

std::vector<int> child_processes(int pid)
{
    std::vector<int> children;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    // Linux lists children under the thread that started them, so every thread is visited. If the
    // process is gone, the error ends the loop and the list is empty.
    for (std::filesystem::directory_iterator task(tasks, error), end; !error && task != end; task.increment(error)) {
        std::ifstream listed(task->path() / "children");
        for (int child = 0; listed >> child;) children.push_back(child);
    }
    return children;
}

bool wait_for_process_state(int pid, const std::string& states)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        // No readable line means the process has gone, which counts as success.
        if (!std::getline(stat, line)) return true;
        // The state follows the command name, which is in parentheses.
        const std::size_t name_end = line.rfind(')');
        // The search runs from the end because a command name may itself contain a parenthesis. In
        // "12 (a)b) S 1" the state is two characters after the last one.
        if (name_end != std::string::npos && name_end + 2 < line.size() &&
            states.find(line[name_end + 2]) != std::string::npos)
            return true;
        std::this_thread::yield();
    }
    return false;
}

std::vector<std::int16_t> left_channel(const std::vector<std::int16_t>& stereo)
{
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

int peak(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count)
{
    int loudest = 0;
    // A range reaching past the end is cut short, and one that starts there gives 0. Widening to
    // int lets -32768 count as 32768.
    for (std::size_t i = first; i < std::min(samples.size(), first + count); ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
}
