#include "module_check.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A hang of libxmp is a failure too; a good module plays its two passes far sooner.
constexpr unsigned TrialSeconds = 10;
// About 40 minutes of music at the usual 50 frames a second, for a module that never
// wraps (a jump loop that misses the first position).
constexpr int MostTrialFrames = 120'000;

// The child must die of its own faults: the parent's handlers would restore the
// terminal the parent still uses, or wake the parent's poll.
void default_signals()
{
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGALRM, SIGINT,
                              SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        std::signal(signal_number, SIG_DFL);
}

[[noreturn]] void play_through(xmp_context context, int rate_hz, int format, int interpolation)
{
    default_signals();
    alarm(TrialSeconds);
    if (xmp_start_player(context, rate_hz, format) != 0) _exit(0); // the real start reports it
    xmp_set_player(context, XMP_PLAYER_INTERP, interpolation);
    xmp_frame_info info{};
    for (int frame = 0; frame < MostTrialFrames; ++frame) {
        if (xmp_play_frame(context) != 0) break;
        xmp_get_frame_info(context, &info);
        if (info.loop_count >= 2) break;
    }
    _exit(0);
}

} // namespace

bool module_plays_through(xmp_context context, int rate_hz, int format, int interpolation)
{
    const pid_t child = fork();
    if (child == 0) play_through(context, rate_hz, format, interpolation);
    if (child < 0) return true;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return true;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
