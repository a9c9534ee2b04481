// The fixture of the music tests: a memory console, a fresh temporary directory made
// current (and the old one restored afterwards), and SDL's disk audio driver writing
// every sample the program plays to a file outside it, as fast as it is rendered.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screen_test.h"
#include "temp_directory.h"

class MusicTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The interleaved stereo samples written so far, once there are at least
    // frame_count frames (fails the test after a generous deadline instead).
    std::vector<std::int16_t> wait_for_frames(std::size_t frame_count);
    // The same from the first sound on: SDL plays silence while it starts a device,
    // for as long as it takes, so times within the sound count from its first sample.
    std::vector<std::int16_t> wait_for_sound(std::size_t frame_count);
    std::size_t frames_written() const;
    // Makes the audio driver one that does not exist: no output device at all.
    static void remove_audio_output();

    std::filesystem::path root_;
    std::filesystem::path work_;       // the current directory during the test
    std::filesystem::path audio_file_; // the disk driver's output

private:
    std::optional<TempDirectory> directory_;
};

// The processes that process pid has started and not yet reaped (from /proc): the
// test's render host is its child, the host's renderer the host's child.
std::vector<int> child_processes(int pid);
// Waits (up to a generous deadline) until process pid is in one of the states of
// /proc/PID/stat ("T" stopped, "Z" dead, not yet reaped) or gone; false on the deadline.
bool wait_for_process_state(int pid, const std::string& states);
// Samples of one channel of interleaved stereo.
std::vector<std::int16_t> left_channel(const std::vector<std::int16_t>& stereo);
// The loudest absolute sample of frames [first, first + count) of one channel.
int peak(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count);
