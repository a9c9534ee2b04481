// The application's music start: the Sound Blaster probe, the first module by name,
// the status line when there is none or the music already plays, and modules still
// loaded without any audio output.
#include <filesystem>

#include "app_reset.h"
#include "mod_builder.h"
#include "music_reset.h"
#include "music_start.h"
#include "music_test.h"
#include "port_io.h"
#include "simulated_card.h"

namespace {

std::vector<std::uint8_t> tune() { return build_mod(ModLayout{.notes = {ModNote{.row = 0, .channel = 0}}}); }

class MusicStartTest : public MusicTest {
protected:
    void SetUp() override
    {
        MusicTest::SetUp();
        reset_app_state();
    }
    void TearDown() override
    {
        reset_app_state();
        MusicTest::TearDown();
    }
};

TEST_F(MusicStartTest, SoundBlasterOnlyWhenTheSecondAndThirdProbesFindIt)
{
    struct Case {
        std::vector<bool> answers; // of the three detections
        MusicDevice device;
    };
    for (const Case& c : {Case{{true, true, true}, SoundBlaster}, Case{{false, true, true}, SoundBlaster},
                          Case{{true, false, true}, PcSpeaker}, Case{{true, true, false}, PcSpeaker},
                          Case{{false, false, false}, PcSpeaker}}) {
        SCOPED_TRACE(testing::Message() << c.answers[0] << c.answers[1] << c.answers[2]);
        reset_music_state();
        reset_app_state();
        SimulatedCard card(0x280, c.answers);
        set_port_io(&card);
        start_app_music();
        EXPECT_EQ(card.resets, 3);
        EXPECT_EQ(MusicStart.Device, c.device);
    }
}

TEST_F(MusicStartTest, NoModuleWritesNotAModAtTheCursorAndGoesOn)
{
    SimulatedCard card(0x290); // beyond the ports tried: the speaker
    set_port_io(&card);
    std::filesystem::create_directory("DIR.MOD");
    write_bytes("TUNE.XM", tune());
    goto_cell(5, 3);
    set_text_colour(14);
    start_app_music();
    EXPECT_EQ(MusicStart.Device, PcSpeaker);
    EXPECT_EQ(MusicStart.ModuleName.view(), "");
    EXPECT_EQ(MusicStart.Status, ModNotAModule);
    EXPECT_EQ(text_at(5, 3, 10), "Not A Mod ");
    EXPECT_EQ(attr_at(5, 3), 14);
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(cursor_row(), 4);
}

TEST_F(MusicStartTest, FirstModuleByNamePlays)
{
    for (const char* name : {"b.mod", "C.MOD", "A.Mod", ".A.MOD"}) write_bytes(name, tune());
    std::filesystem::create_directory("0.MOD");
    start_app_music();
    EXPECT_EQ(MusicStart.ModuleName.view(), "A.Mod");
    EXPECT_EQ(MusicStart.Status, ModPlaying);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    // The platform's card is there whenever an output device opens, as the disk one does.
    EXPECT_EQ(MusicStart.Device, SoundBlaster);
    EXPECT_GT(peak(wait_for_sound(10000), 0, 20000), 3000);
}

TEST_F(MusicStartTest, SecondStartReportsAlreadyPlaying)
{
    write_bytes("TUNE.MOD", tune());
    start_app_music();
    start_app_music();
    EXPECT_EQ(MusicStart.Status, ModAlreadyPlaying);
    EXPECT_EQ(text_at(1, 1, 16), "Already Playing ");
}

TEST_F(MusicStartTest, WithoutAudioOutputThereIsNoCardAndModulesStillLoad)
{
    remove_audio_output();
    write_bytes("TUNE.MOD", tune());
    start_app_music();
    EXPECT_EQ(MusicStart.Device, PcSpeaker);
    EXPECT_EQ(MusicStart.Status, ModPlaying);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
}
} // namespace
