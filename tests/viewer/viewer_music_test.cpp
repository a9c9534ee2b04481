// The release viewer's music by the answers given: nothing without sound, the speaker
// in mono without a card, the full output in stereo with one, and the start's wait.
#include <gtest/gtest.h>

#include "mod_builder.h"
#include "viewer_music.h"
#include "music_test.h"
#include "viewer_flow.h"
#include "viewer_reset.h"

namespace {

class ViewerMusicTest : public MusicTest {
protected:
    void SetUp() override
    {
        MusicTest::SetUp();
        reset_viewer_state();
        // one note on the first channel, which the full output pans to one side
        write_bytes("VISTREL.DAT", build_mod(ModLayout{.notes = {ModNote{.row = 0, .channel = 0}}}));
    }
    void TearDown() override
    {
        stop_music();
        reset_viewer_state();
        MusicTest::TearDown();
    }
    // Compares the two interleaved samples of each frame. Silence and an empty buffer count as
    // mono too, so the speaker test also needs its peak check to prove that something played.
    static bool mono(const std::vector<std::int16_t>& stereo)
    {
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
            if (stereo[i] != stereo[i + 1]) return false;
        return true;
    }
};

TEST_F(ViewerMusicTest, NoSoundPlaysNothing)
{
    type_keys("n");
    ask_sound_questions();
    start_viewer_music();
    EXPECT_EQ(console.now_ms(), 0u); // not even the start's half-second wait
    EXPECT_EQ(frames_written(), 0u);
    stop_music(); // and the exit's stop does nothing
}

TEST_F(ViewerMusicTest, WithoutACardTheSpeakerPlaysInMono)
{
    type_keys("yn");
    ask_sound_questions();
    start_viewer_music();
    const auto samples = wait_for_frames(10000);
    EXPECT_GT(peak(samples, 0, samples.size()), 1000);
    EXPECT_TRUE(mono(samples));
}

TEST_F(ViewerMusicTest, WithACardTheFullOutputPlaysInStereo)
{
    type_keys("yy");
    ask_sound_questions();
    start_viewer_music();
    const auto samples = wait_for_frames(10000);
    EXPECT_GT(peak(samples, 0, samples.size()), 1000);
    EXPECT_FALSE(mono(samples));
}

TEST_F(ViewerMusicTest, StartWaitsHalfASecondAndShowsNothing)
{
    start_music(ViewerModule, PcSpeaker);
    EXPECT_EQ(console.now_ms(), 500u);
    const auto samples = wait_for_sound(10000);
    EXPECT_GT(peak(samples, 0, samples.size()), 3000);
    EXPECT_TRUE(mono(samples));
    stop_music();

    // A failed start shows nothing either.
    start_music("MISSING.DAT", SoundBlaster);
    EXPECT_EQ(console.now_ms(), 1000u);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
}

} // namespace
