// The Sound Blaster probe over a simulated card: found only at the base ports tried,
// stopping at the first card, and a status that never shows data given up on.
#include <gtest/gtest.h>

#include "app_reset.h"
#include "music_reset.h"
#include "music_start.h"
#include "port_io.h"
#include "simulated_card.h"

namespace {

class SoundBlasterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        reset_music_state();
        reset_app_state();
    }
};

TEST_F(SoundBlasterTest, CardIsFoundOnlyAtTheBasePortsTried)
{
    struct Case {
        std::uint16_t base;
        bool found;
    };
    for (const Case c : {Case{0x210, true}, Case{0x220, true}, Case{0x250, true}, Case{0x280, true},
                         Case{0x290, false}, Case{0x200, false}, Case{0, false}}) {
        SCOPED_TRACE(c.base);
        SimulatedCard card(c.base);
        set_port_io(&card);
        EXPECT_EQ(detect_sound_blaster(), c.found);
        EXPECT_EQ(probe_sound_blaster_port(c.base), c.base != 0);
    }
}

TEST_F(SoundBlasterTest, ProbeStopsAtTheFirstCard)
{
    SimulatedCard card(0x230);
    set_port_io(&card);
    ASSERT_TRUE(detect_sound_blaster());
    EXPECT_EQ(MusicStart.ProbePort, 0x230);
    EXPECT_EQ(card.reads[0x236], 40); // the reset's delay reads
    EXPECT_EQ(card.reads[0x23e], 1);  // the answer was there at the first look
    EXPECT_EQ(card.reads[0x22e], 100); // 220h, an empty bus, was tried to the end
    EXPECT_EQ(card.reads[0x24e], 0);  // 240h was never tried
}

TEST_F(SoundBlasterTest, StatusWithoutDataIsGivenUpAfterAHundredReads)
{
    SimulatedCard card(0x220, false);
    set_port_io(&card);
    EXPECT_FALSE(probe_sound_blaster_port(0x220));
    EXPECT_EQ(card.reads[0x22e], 100);
    EXPECT_EQ(card.reads[0x22a], 0);
}

} // namespace
