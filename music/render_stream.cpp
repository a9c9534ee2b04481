/*
 * Both functions read the player's end of the socket without blocking and sleep in poll only while
 * it is empty, so one deadline bounds a whole call however many pieces the bytes arrive in.
 * read_load_status must take its byte before read_frames first runs, or that byte would shift
 * every sample after it. What a fill learns (the end, a timeout, a split frame) stays in the
 * RenderStream for the next one.
 */
#include "render_stream.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the stream has bytes or has ended; false when the deadline passed first.
bool wait_readable(int fd, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The cast drops fractions, so less than 1 ms left counts as passed. poll thus never gets
        // a negative timeout, which would wait without end.
        if (left <= 0) return false;
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return true; // the read that follows reports it
    }
}

} // namespace

ModStatus read_load_status(int fd, int timeout_ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        std::uint8_t status = 0;
        const ssize_t got = recv(fd, &status, 1, MSG_DONTWAIT);
        if (got == 1) {
            if (status == ModPlaying || status == ModNoMemory) return status;
            return ModNotAModule;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return ModNotAModule;
        if (!wait_readable(fd, deadline)) return ModNotAModule;
    }
}

void read_frames(RenderStream& stream, std::int16_t* frames, int frame_count, int wait_ms)
{
    auto* out = reinterpret_cast<std::uint8_t*>(frames);
    const auto wanted = static_cast<std::size_t>(frame_count) * StreamFrameBytes;
    auto filled = static_cast<std::size_t>(stream.carry_bytes);
    std::memcpy(out, stream.carry.data(), filled);
    stream.carry_bytes = 0;
    // After a timeout the deadline is now: bytes already in the socket are still taken, but the
    // call does not wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(stream.gave_up ? 0 : wait_ms);
    while (!stream.ended && filled < wanted) {
        const ssize_t got = recv(stream.fd, out + filled, wanted - filled, MSG_DONTWAIT);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            stream.ended = true;
        } else if (!wait_readable(stream.fd, deadline)) {
            stream.gave_up = true;
            break;
        }
    }
    if (filled == wanted) stream.gave_up = false;
    // With 4-byte frames, 4098 bytes filled give whole = 4096 and a carry of 2, which starts the
    // next call's buffer. The carry is copied before the memset overwrites it; once the stream has
    // ended, a part frame is dropped.
    const std::size_t whole = filled - filled % StreamFrameBytes;
    if (!stream.ended) {
        stream.carry_bytes = static_cast<int>(filled - whole);
        std::memcpy(stream.carry.data(), out + whole, filled - whole);
    }
    std::memset(out + whole, 0, wanted - whole);
}
