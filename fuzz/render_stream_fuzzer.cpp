// What the player accepts from a module renderer: the bytes of the input are what a
// renderer (any renderer, a broken or hostile one included) writes on its stream, in
// pieces, read between the pieces in blocks of varying size, with the stream closed at
// any point. The load result must be the status byte's meaning, and every block must
// hold exactly the whole frames sent so far, in order, then silence: never a byte out
// of place, never a wait (no deadline is given), never a crash.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "render_stream.h"

namespace {

constexpr std::array<int, 8> BlockFrames{1, 2, 3, 64, 512, 1024, 1, 4096};

struct Feed {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    std::uint8_t next() { return more() ? data[at++] : 0; }
};

struct Writer {
    int fd = -1;
    std::deque<std::uint8_t> unread; // sent, not yet taken by the player
    bool closed = false;
    // Sends the next count bytes of the input in one piece; what the socket has no room
    // for is left out.
    void put(Feed& feed, std::size_t count)
    {
        const std::size_t length = std::min(count, feed.size - feed.at);
        const std::uint8_t* piece = feed.data + feed.at;
        feed.at += length;
        if (closed || length == 0) return;
        const ssize_t sent = send(fd, piece, length, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) unread.insert(unread.end(), piece, piece + sent);
    }
    void close_stream()
    {
        if (!closed) close(fd);
        closed = true;
    }
};

ModStatus expected_status(Writer& writer)
{
    if (writer.unread.empty()) return ModNotAModule; // ended, or nothing within the deadline
    const std::uint8_t status = writer.unread.front();
    writer.unread.pop_front();
    return status == ModPlaying || status == ModNoMemory ? status : ModNotAModule;
}

// The frames a block must hold: as many whole frames as were waiting, at most the
// block; once the stream has ended, a split frame at its end is dropped.
void check_block(Writer& writer, RenderStream& stream, int frame_count)
{
    std::vector<std::int16_t> frames(static_cast<std::size_t>(frame_count) * 2, 0x5555);
    read_frames(stream, frames.data(), frame_count, 0);
    const auto wanted = static_cast<std::size_t>(frame_count) * StreamFrameBytes;
    const std::size_t taken = std::min(wanted, writer.unread.size());
    const std::size_t whole = taken - taken % StreamFrameBytes;
    std::vector<std::uint8_t> expected(wanted, 0);
    for (std::size_t i = 0; i < whole; ++i) expected[i] = writer.unread[i];
    writer.unread.erase(writer.unread.begin(), writer.unread.begin() + static_cast<std::ptrdiff_t>(whole));
    if (writer.closed && taken < wanted) writer.unread.clear();
    if (std::memcmp(frames.data(), expected.data(), wanted) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
    Feed feed{data, size};
    Writer writer{.fd = ends[1], .unread = {}, .closed = false};
    RenderStream stream{.fd = ends[0]};

    // Before the load result: a piece of the stream, perhaps its end.
    const std::uint8_t opening = feed.next();
    writer.put(feed, opening & 0x7f);
    if ((opening & 0x80) != 0) writer.close_stream();
    const ModStatus status = read_load_status(stream.fd, 0);
    if (status != expected_status(writer)) std::abort();

    if (status == ModPlaying) {
        // Then, byte by byte of control: write a piece, read a block, or end the stream.
        while (feed.more()) {
            const std::uint8_t control = feed.next();
            switch (control & 3) {
            case 0: writer.put(feed, (control >> 2) + 1u); break;
            case 1: writer.put(feed, static_cast<std::size_t>((control >> 2) + 1) * 64); break;
            case 2: check_block(writer, stream, BlockFrames[(control >> 2) % BlockFrames.size()]); break;
            default: writer.close_stream(); break;
            }
        }
        check_block(writer, stream, 1024);
        writer.close_stream();
        check_block(writer, stream, 1024);
        check_block(writer, stream, 7);
    }
    writer.close_stream();
    close(stream.fd);
    return 0;
}
