// The audio output's speaker tone: the bell sounds at 440 Hz for its time and stops.
#include "audio_output.h"
#include "music_test.h"

namespace {

using AudioToneTest = MusicTest;

TEST_F(AudioToneTest, BellSoundsAt440HzAndStops)
{
    ASSERT_TRUE(audio_tone_on(440));
    // The tone opens the output at 22050 Hz; count a second of it.
    const auto left = left_channel(wait_for_sound(22050));
    int edges = 0;
    for (std::size_t i = 1; i < left.size(); ++i)
        if (left[i - 1] < 0 && left[i] >= 0) ++edges;
    EXPECT_NEAR(edges, 440, 2);
    EXPECT_GT(peak(left, 0, left.size()), 5000);

    audio_tone_off();
    const std::size_t stopped_at = frames_written() + 2048;
    const auto samples = wait_for_frames(stopped_at + 22050);
    EXPECT_EQ(peak(samples, 2 * stopped_at, 2 * 22050), 0);
}

} // namespace
