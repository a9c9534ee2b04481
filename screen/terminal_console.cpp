// The terminal console's dealings with the system: terminal modes, signals, reading
// keys with poll and writing what the renderer produced. Signal handlers only set
// flags (and wake the poll through a pipe); the console acts on them at its next
// wait, poll or presentation.
#include "terminal_console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "program_end.h"
#include "text_screen.h"

namespace {

volatile std::sig_atomic_t TerminateSignal = 0; // SIGTERM or SIGHUP
volatile std::sig_atomic_t BreakSignal = 0;     // SIGINT from outside: the break key
volatile std::sig_atomic_t Resized = 0;
volatile std::sig_atomic_t Continued = 0;
int WakeRead = -1;
int WakeWrite = -1;

// For the fatal-signal handler, which can only restore what it finds ready.
TerminalConsole* ActiveConsole = nullptr;
termios FatalModes{};
int FatalStderr = -1;
// The end sequence for the terminal's colour depth and a line of its own, made ready
// at start.
char FatalRestore[64]{};
std::size_t FatalRestoreLength = 0;

constexpr int FlaggedSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGCONT};
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction PreviousFatal[std::size(FatalSignals)]{};

// Polls for keys present at most this often.
constexpr int PollPresentIntervalMs = 16;

void wake()
{
    if (WakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = write(WakeWrite, &byte, 1);
    }
}

void on_flagged_signal(int signal_number)
{
    const int saved_errno = errno;
    switch (signal_number) {
    case SIGINT: BreakSignal = 1; break;
    case SIGWINCH: Resized = 1; break;
    case SIGCONT: Continued = 1; break;
    default: TerminateSignal = signal_number; break;
    }
    wake();
    errno = saved_errno;
}

// Best effort on a crash: give the terminal back, then let the signal take its
// previous course (the default, or a sanitizer's report).
void on_fatal_signal(int signal_number, siginfo_t* info, void*)
{
    [[maybe_unused]] ssize_t ignored = write(STDOUT_FILENO, FatalRestore, FatalRestoreLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &FatalModes);
    if (FatalStderr >= 0) dup2(FatalStderr, STDERR_FILENO);
    for (std::size_t i = 0; i < std::size(FatalSignals); ++i)
        if (FatalSignals[i] == signal_number) sigaction(signal_number, &PreviousFatal[i], nullptr);
    // A fault comes back when the instruction runs again; a signal sent is sent again.
    if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

void install_handlers()
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = on_flagged_signal;
    for (int signal_number : FlaggedSignals) sigaction(signal_number, &action, nullptr);
    action.sa_sigaction = on_fatal_signal;
    action.sa_flags = SA_SIGINFO;
    for (std::size_t i = 0; i < std::size(FatalSignals); ++i)
        sigaction(FatalSignals[i], &action, &PreviousFatal[i]);
}

void remove_handlers()
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    for (int signal_number : FlaggedSignals) sigaction(signal_number, &action, nullptr);
    for (std::size_t i = 0; i < std::size(FatalSignals); ++i) sigaction(FatalSignals[i], &PreviousFatal[i], nullptr);
}

TerminalSize query_size()
{
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return TerminalSize{}; // a terminal that cannot say is taken as the page's size
    return TerminalSize{size.ws_col, size.ws_row};
}

void restore_at_exit()
{
    // A program that ends through exit() somewhere else still gets its terminal back.
    if (ActiveConsole != nullptr) ActiveConsole->restore_terminal();
}

int elapsed_ms(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

} // namespace

TerminalConsole::TerminalConsole()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program_invocation_short_name);
        std::exit(1);
    }
    tcgetattr(STDIN_FILENO, &saved_modes_);
    FatalModes = saved_modes_;
    depth_ = colour_depth_from_environment();
    const std::string fatal_restore = terminal_end_sequence(depth_) + "\r\n";
    FatalRestoreLength = std::min(fatal_restore.size(), sizeof FatalRestore);
    std::copy_n(fatal_restore.data(), FatalRestoreLength, FatalRestore);
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_NONBLOCK | O_CLOEXEC) == 0) {
        WakeRead = pipe_ends[0];
        WakeWrite = pipe_ends[1];
    }
    // Libraries print diagnostics on standard error; on the terminal they would
    // land in the middle of the page.
    if (isatty(STDERR_FILENO)) {
        saved_stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_stderr_ >= 0 && null_device >= 0) dup2(null_device, STDERR_FILENO);
        if (null_device >= 0) close(null_device);
        FatalStderr = saved_stderr_;
    }
    ActiveConsole = this;
    install_handlers();
    std::atexit(restore_at_exit);
    enter_raw_mode();
    size_ = query_size();
    write_out(terminal_start_sequence(size_));
}

TerminalConsole::~TerminalConsole() { restore_terminal(); }

void TerminalConsole::enter_raw_mode()
{
    termios raw = saved_modes_;
    // No echo, no line editing, no signals from keys (Ctrl-C is read as a key), no
    // flow control (Ctrl-S and Ctrl-Q are keys too), no output processing.
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Keys typed before the program started are kept, as a keyboard buffer would.
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void TerminalConsole::restore_terminal()
{
    if (restored_) return;
    restored_ = true;
    write_out(terminal_end_sequence(depth_));
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes_);
    remove_handlers();
    if (saved_stderr_ >= 0) {
        dup2(saved_stderr_, STDERR_FILENO);
        close(saved_stderr_);
        saved_stderr_ = -1;
        FatalStderr = -1;
    }
    if (WakeRead >= 0) close(WakeRead);
    if (WakeWrite >= 0) close(WakeWrite);
    WakeRead = WakeWrite = -1;
    ActiveConsole = nullptr;
}

void TerminalConsole::write_out(std::string_view bytes)
{
    while (!bytes.empty() && !terminal_gone_) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            poll(&out, 1, 100);
        } else if (written < 0 && errno != EINTR) {
            terminal_gone_ = true; // hung up: nothing more can be shown
        }
    }
}

void TerminalConsole::notice_signals(const ScreenState& screen)
{
    if (WakeRead >= 0) {
        char drain[64];
        while (read(WakeRead, drain, sizeof drain) > 0) {
        }
    }
    if (TerminateSignal != 0) halt(screen, 128 + TerminateSignal, {});
    if (terminal_gone_) halt(screen, 128 + SIGHUP, {});
    if (BreakSignal != 0) break_ = true;
    if (Continued != 0) {
        // Stopped and continued: whoever had the terminal meanwhile may have changed
        // its modes and its screen.
        Continued = 0;
        enter_raw_mode();
        view_ = TerminalView{};
        Resized = 1;
    }
    if (Resized != 0) {
        Resized = 0;
        size_ = query_size();
        view_.showing = TerminalView::Showing::unknown;
        present(screen);
    }
}

void TerminalConsole::read_input()
{
    std::uint8_t buffer[256];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        terminal_gone_ = true;
        return;
    }
    if (count < 0) return;
    for (ssize_t i = 0; i < count; ++i) decoder_.feed(buffer[i], keys_);
    last_byte_ = Clock::now();
    // The break key is a flag, not a key in the queue.
    const auto is_break = [](const Key& key) { return key.character == 0 && key.scan == 0; };
    if (std::any_of(keys_.begin(), keys_.end(), is_break)) {
        break_ = true;
        keys_.erase(std::remove_if(keys_.begin(), keys_.end(), is_break), keys_.end());
    }
}

void TerminalConsole::wait_for_input(const ScreenState& screen, int timeout_ms)
{
    if (const int decision_ms = decoder_.decision_ms(); decision_ms >= 0) {
        const int left_ms = std::max(decision_ms - elapsed_ms(last_byte_, Clock::now()), 0);
        timeout_ms = timeout_ms < 0 ? left_ms : std::min(timeout_ms, left_ms);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeRead, POLLIN, 0}};
    const int ready = poll(fds, WakeRead >= 0 ? 2 : 1, timeout_ms);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_input();
    decoder_.idle(elapsed_ms(last_byte_, Clock::now()), keys_);
    notice_signals(screen);
}

void TerminalConsole::present(const ScreenState& screen)
{
    notice_signals(screen);
    std::string out;
    render_screen(view_, screen, size_, depth_, out);
    write_out(out);
    last_present_ = Clock::now();
}

bool TerminalConsole::key_available(const ScreenState& screen)
{
    if (elapsed_ms(last_present_, Clock::now()) >= PollPresentIntervalMs) present(screen);
    wait_for_input(screen, 0);
    return !keys_.empty() || break_;
}

Key TerminalConsole::next_key(const ScreenState& screen)
{
    present(screen);
    while (keys_.empty() && !break_) wait_for_input(screen, -1);
    if (break_) return Key{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalConsole::flush_keys()
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    while (!terminal_gone_ && poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) read_input();
    keys_.clear();
    decoder_.reset();
}

bool TerminalConsole::break_pressed()
{
    if (BreakSignal != 0) break_ = true;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (!break_ && poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) read_input();
    return break_;
}

std::uint32_t TerminalConsole::now_ms() { return static_cast<std::uint32_t>(elapsed_ms(start_, Clock::now())); }

void TerminalConsole::sleep_ms(const ScreenState& screen, int duration_ms)
{
    present(screen);
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(duration_ms, 0));
    // Keys typed meanwhile are read and kept, and signals are acted on.
    for (Clock::time_point now = Clock::now(); now < until; now = Clock::now())
        wait_for_input(screen, std::max(elapsed_ms(now, until), 1));
}

void TerminalConsole::tone_on(int frequency_hz)
{
    if (tone_output_ != nullptr && tone_output_->tone_on(frequency_hz)) return;
    write_out("\a");
}

void TerminalConsole::tone_off()
{
    if (tone_output_ != nullptr) tone_output_->tone_off();
}

void TerminalConsole::halt(const ScreenState& screen, int exit_code, std::string_view message)
{
    if (!restored_) {
        std::string out;
        render_screen(view_, screen, size_, depth_, out);
        if (view_.showing == TerminalView::Showing::page) {
            // The shell's prompt follows where the page cursor is, shown or not.
            out += "\x1b[" + std::to_string(screen.CursorRow) + ';' + std::to_string(screen.CursorColumn) + 'H';
        } else {
            out += "\x1b[0m\x1b[H\x1b[2J"; // no request to enlarge left behind
        }
        write_out(out);
    }
    run_program_end_actions();
    restore_terminal();
    if (!message.empty()) {
        const bool own_line = isatty(STDERR_FILENO) && screen.CursorColumn != 1;
        std::fprintf(stderr, "%s%.*s\n", own_line ? "\n" : "", static_cast<int>(message.size()), message.data());
    }
    std::exit(exit_code);
}
