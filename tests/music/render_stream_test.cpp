// The player's side of the render stream: what it makes of a renderer's bytes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "render_stream.h"

namespace {

class RenderStreamTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0); }
    void TearDown() override
    {
        close(ends_[0]);
        if (ends_[1] >= 0) close(ends_[1]);
    }
    void send_bytes(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_EQ(send(ends_[1], bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    void end_stream()
    {
        close(ends_[1]);
        ends_[1] = -1;
    }
    int ends_[2] = {-1, -1};
};

TEST_F(RenderStreamTest, OnlyAStatusByteOfALoadCountsAsOne)
{
    struct Case {
        std::vector<std::uint8_t> sent;
        bool ended;
        ModStatus status;
    };
    for (const Case& c : {Case{{0}, false, ModPlaying}, Case{{4}, false, ModNoMemory}, Case{{1}, false, ModNotAModule},
                          Case{{2}, false, ModNotAModule}, Case{{0xff}, false, ModNotAModule},
                          Case{{}, true, ModNotAModule}, Case{{}, false, ModNotAModule}}) {
        SCOPED_TRACE(testing::Message() << c.sent.size() << (c.sent.empty() ? 0 : c.sent[0]) << c.ended);
        TearDown();
        SetUp();
        send_bytes(c.sent);
        if (c.ended) end_stream();
        // Nothing said within the deadline (no deadline here) is a load that hangs.
        EXPECT_EQ(read_load_status(ends_[0], 0), c.status);
    }
}

TEST_F(RenderStreamTest, FramesSplitAnywhereComeOutWholeThenSilence)
{
    RenderStream stream{.fd = ends_[0]};
    std::vector<std::int16_t> frames(4, 99);
    send_bytes({1, 0, 2, 0, 3}); // a frame and a bit
    read_frames(stream, frames.data(), 2, 0);
    EXPECT_EQ(frames, (std::vector<std::int16_t>{1, 2, 0, 0}));
    send_bytes({0, 4, 0, 5, 0, 6}); // the rest of that frame, then half a frame
    read_frames(stream, frames.data(), 2, 0);
    EXPECT_EQ(frames, (std::vector<std::int16_t>{3, 4, 0, 0}));
    end_stream(); // the renderer died halfway through a frame
    read_frames(stream, frames.data(), 2, 0);
    EXPECT_EQ(frames, (std::vector<std::int16_t>{0, 0, 0, 0}));
    EXPECT_TRUE(stream.ended);
}

} // namespace
