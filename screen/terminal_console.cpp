// The terminal console's dealings with the system: terminal modes, signals, reading
// keys with poll and writing what the renderer produced. Signal handlers only set
// flags (and wake the poll through a pipe); the console acts on them at its next
// wait, poll or presentation.
#include "terminal_console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "key_codes.h"
#include "program_end.h"
#include "program_signals.h"
#include "text_screen.h"

namespace {

volatile std::sig_atomic_t TerminateSignal = 0; // a signal that ends the program
volatile std::sig_atomic_t BreakSignal = 0;     // SIGINT from outside: the break key
volatile std::sig_atomic_t StopSignal = 0;      // SIGTSTP from outside
volatile std::sig_atomic_t Resized = 0;
volatile std::sig_atomic_t Continued = 0;
int WakeRead = -1;
int WakeWrite = -1;
volatile std::sig_atomic_t WakeWritten = 0; // the pipe may hold bytes to drain

std::string_view TerminalAlternative;

// For the fatal-signal handler, which can only restore what it finds ready.
TerminalConsole* ActiveConsole = nullptr;
termios FatalModes{};
int FatalStderr = -1;
int FatalOutput = STDOUT_FILENO;
std::array<char, 256> FatalRestore{};
std::size_t FatalRestoreLength = 0;
// Where the shell's output would start after the page last presented, in two copies:
// the handler reads the one FatalLeaving names while the other is written.
struct LeavingPosition {
    std::array<char, 32> bytes{};
    std::size_t length = 0;
};
std::array<LeavingPosition, 2> FatalLeavings{};
volatile std::sig_atomic_t FatalLeaving = 0;

constexpr const auto& Signals = ProgramSignals;
struct sigaction PreviousActions[std::size(Signals)]{};
// The real-time signals end a process by default too; none has a meaning here.
struct sigaction PreviousRealTime[64]{};
int real_time_count() { return std::min(SIGRTMAX - SIGRTMIN + 1, static_cast<int>(std::size(PreviousRealTime))); }

// Polls for keys present at most this often.
constexpr int PollPresentIntervalMs = 16;
// Keys read ahead of the program at most; the terminal keeps the rest of a paste. A
// key behind a flood acts within the time these take, a few milliseconds.
constexpr std::size_t KeyAheadLimit = 4096;
// The graphics query: kitty's query of a one-pixel image (answered by a terminal that
// has its protocol), the cell size (CSI 16 t) and the device attributes, which every
// terminal answers, last.
constexpr std::string_view GraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";
constexpr int GraphicsAnswerWaitMs = 500;
constexpr std::string_view DeleteKittyPictures = "\x1b_Ga=d,q=2\x1b\\";
// While keys come faster than the screen is drawn, it is still drawn this often.
constexpr int FloodPresentIntervalMs = 100;
// The terminal is looked at for Ctrl-C between written characters at most this often.
constexpr int BreakCheckIntervalMs = 1;
// How long the terminal has to answer where its cursor is; one that does not answer
// gets the page at its top-left.
constexpr int CursorReportWaitMs = 150;
// How long a terminal that takes no output gets, once a signal asks the program to end
// or stop, before the output is given up.
constexpr int EndingOutputWaitMs = 250;
// Cancels an escape sequence a cut-off write may have left open.
constexpr std::string_view CancelSequence = "\x18";

void wake()
{
    if (WakeWrite >= 0) {
        WakeWritten = 1;
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = write(WakeWrite, &byte, 1);
    }
}

// Only after a signal wrote to the pipe: an idle program makes no call for nothing.
void drain_wake()
{
    if (WakeRead < 0 || WakeWritten == 0) return;
    WakeWritten = 0;
    char drain[64];
    while (read(WakeRead, drain, sizeof drain) > 0) {
    }
}

SignalRole role_of(int signal_number)
{
    for (const SignalEntry& entry : Signals)
        if (entry.number == signal_number) return entry.role;
    return SignalRole::ends; // a real-time signal
}

void on_flagged_signal(int signal_number)
{
    const int saved_errno = errno;
    switch (role_of(signal_number)) {
    case SignalRole::breaks: BreakSignal = 1; break;
    case SignalRole::stops: StopSignal = 1; break;
    case SignalRole::resized: Resized = 1; break;
    case SignalRole::continued: Continued = 1; break;
    default: TerminateSignal = signal_number; break;
    }
    wake();
    errno = saved_errno;
}

// Best effort on a crash: give the terminal back, then let the signal take its
// previous course (the default, or a sanitizer's report). The output is written
// without waiting, so a terminal that stopped reading cannot hold the crash up.
void on_fatal_signal(int signal_number, siginfo_t* info, void*)
{
    const LeavingPosition& leaving = FatalLeavings[static_cast<std::size_t>(FatalLeaving)];
    [[maybe_unused]] ssize_t ignored = write(FatalOutput, FatalRestore.data(), FatalRestoreLength);
    ignored = write(FatalOutput, leaving.bytes.data(), leaving.length);
    tcsetattr(STDIN_FILENO, TCSANOW, &FatalModes);
    if (FatalStderr >= 0) dup2(FatalStderr, STDERR_FILENO);
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (Signals[i].number == signal_number) sigaction(signal_number, &PreviousActions[i], nullptr);
    // A fault comes back when the instruction runs again; a signal sent is sent again.
    if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

void install_handlers()
{
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (Signals[i].role == SignalRole::ignored) {
            action.sa_handler = SIG_IGN;
        } else if (Signals[i].role == SignalRole::crash) {
            action.sa_sigaction = on_fatal_signal;
            action.sa_flags = SA_SIGINFO;
        } else {
            // Restarted calls are safe: the console's own waits are woken through the
            // pipe, and its writes never block while a signal asks to end or stop.
            action.sa_handler = on_flagged_signal;
            action.sa_flags = SA_RESTART;
        }
        sigaction(Signals[i].number, &action, &PreviousActions[i]);
    }
    struct sigaction ending {};
    sigemptyset(&ending.sa_mask);
    ending.sa_handler = on_flagged_signal;
    ending.sa_flags = SA_RESTART;
    for (int i = 0; i < real_time_count(); ++i) sigaction(SIGRTMIN + i, &ending, &PreviousRealTime[i]);
}

// SIGPIPE and SIGXFSZ stay ignored to the end: a file written after the terminal is
// given back fails with an error, not a signal.
void remove_handlers()
{
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (Signals[i].role != SignalRole::ignored) sigaction(Signals[i].number, &PreviousActions[i], nullptr);
    for (int i = 0; i < real_time_count(); ++i) sigaction(SIGRTMIN + i, &PreviousRealTime[i], nullptr);
}

TerminalSize query_size()
{
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return TerminalSize{}; // a terminal that cannot say is taken as the page's size
    return TerminalSize{size.ws_col, size.ws_row};
}

// A cell's size in pixels as the terminal gives it to the kernel with its size (xterm,
// and ssh passes it on); 0 x 0 when it does not.
void kernel_cell_pixels(int& width, int& height)
{
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return;
    width = size.ws_xpixel / size.ws_col;
    height = size.ws_ypixel / size.ws_row;
}

// The terminal opened anew as a file description of our own, non-blocking, so that a
// write to a terminal nobody reads can be given up; standard output, shared with the
// shell, keeps its flags. Without a name to open, standard output itself serves.
int open_output()
{
    const char* name = ttyname(STDOUT_FILENO);
    const int output = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (output >= 0 && isatty(output)) return output;
    if (output >= 0) close(output);
    return fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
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

void append_position(std::string& out, int column, int row)
{
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// The last row holding anything drawn (a glyph or a background colour); 0 if none.
int last_drawn_row(const TextCell* cells, int columns, int rows)
{
    for (int row = rows; row >= 1; --row)
        for (int column = 0; column < columns; ++column) {
            const TextCell& cell = cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns) +
                                         static_cast<std::size_t>(column)];
            const bool blank = cell.character == 32 || cell.character == 0 || cell.character == 255;
            if (!blank || (cell.attribute & 0x70) != 0) return row;
        }
    return 0;
}

int last_drawn_row(const TextPage& page) { return last_drawn_row(page.data(), ScreenColumns, ScreenRows); }

} // namespace

void set_terminal_alternative(std::string_view alternative) { TerminalAlternative = alternative; }

TerminalConsole::TerminalConsole(bool text_first)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program_invocation_short_name);
        std::exit(1);
    }
    const TerminalFacts facts = terminal_facts_from_environment();
    if (const std::string reason = unusable_terminal_reason(facts); !reason.empty()) {
        const std::string after =
            TerminalAlternative.empty() ? ", which the screen needs" : "; " + std::string(TerminalAlternative);
        std::fprintf(stderr, "%s: %s%s\n", program_invocation_short_name, reason.c_str(), after.c_str());
        std::exit(2);
    }
    tcgetattr(STDIN_FILENO, &saved_modes_);
    FatalModes = saved_modes_;
    depth_ = choose_colour_depth(facts);
    encoding_ = locale_encoding();
    if (!encoding_.utf8) decoder_.set_typed_bytes(&encoding_.typed);
    output_ = open_output();
    FatalOutput = output_;
    const std::string restore = std::string(CancelSequence) + terminal_end_sequence(depth_);
    FatalRestoreLength = std::min(restore.size(), FatalRestore.size());
    std::copy_n(restore.begin(), FatalRestoreLength, FatalRestore.begin());
    FatalLeavings[0].bytes[0] = '\r'; // before the first presentation: a fresh line
    FatalLeavings[0].bytes[1] = '\n';
    FatalLeavings[0].length = 2;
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
    // Where the page does not fit, the request to enlarge comes first and the shell's
    // cursor does not matter; nor does it for a program that clears the page first.
    if (text_first && size_.columns >= ScreenColumns && size_.rows >= ScreenRows) find_shell_cursor();
    write_out(terminal_start_sequence(size_, plain_text_));
}

void TerminalConsole::find_shell_cursor()
{
    decoder_.expect_cursor_report();
    write_out("\x1b[6n");
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(CursorReportWaitMs);
    // Keys typed meanwhile are decoded and kept; the answer itself never is a key.
    for (Clock::time_point now = Clock::now(); decoder_.reported_row() == 0 && now < until && !terminal_gone_;
         now = Clock::now()) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, std::max(elapsed_ms(now, until), 1)) > 0 && (in.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            read_input(KeyAheadLimit);
    }
    if (decoder_.reported_row() == 0) return;
    // After a prompt's line end the cursor is at column 1; elsewhere the page starts on
    // the next row, scrolled into view at the first presentation if need be.
    const int origin = decoder_.reported_column() == 1 ? decoder_.reported_row() : decoder_.reported_row() + 1;
    view_ = TerminalView{};
    view_.showing = TerminalView::Showing::page;
    const Pen blank_pen = attribute_pen(vga_default_palette(), 7, depth_);
    for (ShownCell& cell : view_.cells) cell = ShownCell{32, blank_pen};
    view_.row_offset = std::clamp(origin, 1, size_.rows + 1) - 1;
    plain_text_ = true;
}

PixelSupport TerminalConsole::pixel_support()
{
    if (pixels_asked_) return pixels_;
    pixels_asked_ = true;
    decoder_.expect_graphics_answers();
    write_out(GraphicsQuery);
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(GraphicsAnswerWaitMs);
    // Keys typed meanwhile are kept; the answers never are keys.
    for (Clock::time_point now = Clock::now(); !decoder_.graphics_answers().done && now < until && !terminal_gone_;
         now = Clock::now()) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, std::max(elapsed_ms(now, until), 1)) > 0 && (in.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            read_input(KeyAheadLimit);
    }
    const GraphicsAnswers& answers = decoder_.graphics_answers();
    pixels_.cell_width = answers.cell_width;
    pixels_.cell_height = answers.cell_height;
    if (pixels_.cell_width <= 0 || pixels_.cell_height <= 0) {
        pixels_.cell_width = pixels_.cell_height = 0;
        kernel_cell_pixels(pixels_.cell_width, pixels_.cell_height);
    }
    if (!answers.done)
        pixels_.why_not = "no answer to the graphics query";
    else if (answers.kitty)
        pixels_.protocol = PixelProtocol::kitty;
    else if (!answers.sixel)
        pixels_.why_not = "the terminal has no kitty graphics or sixels";
    else if (pixels_.cell_height <= 0 || pixels_.cell_width <= 0)
        pixels_.why_not = "sixels, but no cell size told";
    else
        pixels_.protocol = PixelProtocol::sixel;
    return pixels_;
}

void TerminalConsole::show_pixels(const ScreenState& screen, std::string_view picture)
{
    if (picture.empty()) {
        if (kitty_pictures_) write_out(DeleteKittyPictures);
        kitty_pictures_ = false;
        repaint(screen); // text over the sixels
        return;
    }
    present(screen);
    // At the page's top-left, the cursor saved and put back around it.
    std::string out = "\x1b" "7";
    append_position(out, 1, 1);
    if (pixels_.protocol == PixelProtocol::kitty) {
        out += DeleteKittyPictures;
        kitty_pictures_ = true;
    }
    out += picture;
    out += "\x1b" "8";
    write_out(out);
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
    restore_terminal_modes();
    give_back_standard_error();
}

void TerminalConsole::restore_terminal_modes()
{
    if (restored_) return;
    restored_ = true;
    const std::string end = std::string(write_cut_ ? CancelSequence : "") +
                            std::string(kitty_pictures_ ? DeleteKittyPictures : "") + terminal_end_sequence(depth_);
    if (output_given_up_)
        write_best_effort(end);
    else
        write_out(end);
    // At once: waiting for the output to drain would wait for ever on a terminal that
    // stopped reading; what was written is already past the modes' output processing.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
    remove_handlers();
    if (WakeRead >= 0) close(WakeRead);
    if (WakeWrite >= 0) close(WakeWrite);
    WakeRead = WakeWrite = -1;
    ActiveConsole = nullptr;
}

void TerminalConsole::give_back_standard_error()
{
    if (standard_error_given_back_) return;
    standard_error_given_back_ = true;
    if (saved_stderr_ >= 0) {
        dup2(saved_stderr_, STDERR_FILENO);
        close(saved_stderr_);
        saved_stderr_ = -1;
        FatalStderr = -1;
    }
    // Not to a terminal that stopped reading: the program would wait on it for ever.
    if (const std::string note = encoding_note(encoding_); !note.empty() && !output_given_up_ && !terminal_gone_)
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, note.c_str());
}

void TerminalConsole::write_out(std::string_view bytes)
{
    write_cut_ = false;
    while (!bytes.empty() && !terminal_gone_ && !output_given_up_) {
        const ssize_t written = write(output_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Wait until the terminal takes more, or a signal comes. Once the program
            // is to end or stop, a slow terminal gets a moment more; one that takes
            // nothing in that time has stopped reading, and the rest is given up (for
            // good when ending) so that the signal is seen to.
            int wait_ms = -1;
            if (TerminateSignal != 0 || BreakSignal != 0 || StopSignal != 0) {
                const Clock::time_point now = Clock::now();
                if (!signal_pending_write_) give_up_at_ = now + std::chrono::milliseconds(EndingOutputWaitMs);
                signal_pending_write_ = true;
                wait_ms = elapsed_ms(now, give_up_at_);
                if (wait_ms <= 0) {
                    output_given_up_ = StopSignal == 0;
                    signal_pending_write_ = false;
                    break;
                }
            }
            pollfd fds[2] = {{output_, POLLOUT, 0}, {WakeRead, POLLIN, 0}};
            poll(fds, WakeRead >= 0 ? 2 : 1, wait_ms);
            drain_wake();
        } else if (written < 0 && errno != EINTR) {
            terminal_gone_ = true; // hung up: nothing more can be shown
        }
    }
    write_cut_ = !bytes.empty();
}

void TerminalConsole::write_best_effort(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(output_, bytes.data(), bytes.size());
        if (written <= 0 && !(written < 0 && errno == EINTR)) return;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TerminalConsole::forget_view()
{
    view_ = TerminalView{};
    plain_text_ = false;
}

void TerminalConsole::stop_for_job_control(const ScreenState& screen)
{
    std::string out(write_cut_ ? CancelSequence : "");
    append_leaving_position(screen, out);
    out += terminal_end_sequence(depth_);
    write_best_effort(out);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes_);
    raise(SIGSTOP);
    // Continued: SIGCONT has flagged the redraw.
    signal_pending_write_ = false;
}

void TerminalConsole::notice_signals(const ScreenState& screen)
{
    drain_wake();
    if (TerminateSignal != 0) halt(screen, 128 + TerminateSignal, {});
    if (terminal_gone_) halt(screen, 128 + SIGHUP, {});
    if (BreakSignal != 0) break_ = true;
    if (StopSignal != 0) {
        StopSignal = 0;
        stop_for_job_control(screen);
    }
    if (Continued != 0) {
        // Stopped and continued: whoever had the terminal meanwhile may have changed
        // its modes and its screen.
        Continued = 0;
        enter_raw_mode();
        write_out(terminal_modes_sequence());
        Resized = 1;
    }
    if (Resized != 0) {
        Resized = 0;
        const TerminalSize before = size_;
        size_ = query_size();
        forget_view();
        present(screen);
        // A program that draws at any size hears of the new one as a key.
        if (screen.ResizeKeys && (size_.columns != before.columns || size_.rows != before.rows))
            keys_.push_back(Key{0, ScanResize});
    }
}

void TerminalConsole::read_input(std::size_t room)
{
    std::uint8_t buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, std::min(room, sizeof buffer));
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        terminal_gone_ = true;
        return;
    }
    if (count < 0) return;
    const std::size_t old_keys = keys_.size();
    for (ssize_t i = 0; i < count; ++i) decoder_.feed(buffer[i], keys_);
    last_byte_ = Clock::now();
    // The break key is a flag, not a key in the queue.
    const auto is_break = [](const Key& key) { return key.character == 0 && key.scan == 0; };
    const auto new_keys = keys_.begin() + static_cast<std::ptrdiff_t>(old_keys);
    if (std::any_of(new_keys, keys_.end(), is_break)) {
        break_ = true;
        keys_.erase(std::remove_if(new_keys, keys_.end(), is_break), keys_.end());
    }
}

std::size_t TerminalConsole::input_room(const ScreenState& screen) const
{
    if (keys_held(screen)) return KeyAheadLimit; // every read: nothing is taken meanwhile
    return keys_.size() < KeyAheadLimit ? KeyAheadLimit - keys_.size() : 0;
}

bool TerminalConsole::signal_flagged() const
{
    return TerminateSignal != 0 || BreakSignal != 0 || StopSignal != 0 || Resized != 0 || Continued != 0 ||
           terminal_gone_;
}

void TerminalConsole::take_in_input(const ScreenState& screen)
{
    for (std::size_t room = input_room(screen); room > 0 && !terminal_gone_; room = input_room(screen)) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 0) <= 0 || (in.revents & (POLLIN | POLLHUP | POLLERR)) == 0) break;
        const std::size_t before = keys_.size();
        read_input(room);
        if (keys_.size() == before) break; // a sequence's first bytes, or a held request's
    }
    decoder_.idle(elapsed_ms(last_byte_, Clock::now()), keys_);
}

void TerminalConsole::wait_for_input(const ScreenState& screen, int timeout_ms)
{
    if (const int decision_ms = decoder_.decision_ms(); decision_ms >= 0) {
        const int left_ms = std::max(decision_ms - elapsed_ms(last_byte_, Clock::now()), 0);
        timeout_ms = timeout_ms < 0 ? left_ms : std::min(timeout_ms, left_ms);
    }
    // With no room for more keys the input waits in the terminal; only signals wake.
    const std::size_t room = input_room(screen);
    pollfd fds[2] = {{room > 0 ? STDIN_FILENO : -1, POLLIN, 0}, {WakeRead, POLLIN, 0}};
    const int ready = poll(fds, 2, timeout_ms);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_input(room);
    decoder_.idle(elapsed_ms(last_byte_, Clock::now()), keys_);
    notice_signals(screen);
}

void TerminalConsole::follow_plain_text(const ScreenState& screen, std::string& out)
{
    if (!plain_text_) return;
    if (screen.PageCleared || too_small(screen)) {
        forget_view(); // from now on the page is drawn at the top-left
        return;
    }
    // As on a DOS screen, text that reaches the last row scrolls everything above it
    // up, the shell's lines too; the page rows move with the terminal's.
    const int excess = std::max(last_drawn_row(screen.Page), screen.CursorRow) + view_.row_offset - size_.rows;
    if (excess <= 0) return;
    out += "\x1b[0m";
    append_position(out, 1, size_.rows);
    out.append(static_cast<std::size_t>(excess), '\n');
    view_.row_offset -= excess;
    view_.pen_known = false;
    view_.cursor_known = false;
}

void TerminalConsole::present(const ScreenState& screen)
{
    notice_signals(screen);
    if (!grow_asked_ && too_small(screen)) {
        // A terminal that honours the request grows to the screen's minimum; no larger
        // than it needs, and never smaller in either direction. Asked once.
        write_out("\x1b[8;" + std::to_string(std::max(size_.rows, screen.Minimum.Rows)) + ';' +
                  std::to_string(std::max(size_.columns, screen.Minimum.Columns)) + 't');
    }
    grow_asked_ = true;
    std::string out;
    follow_plain_text(screen, out);
    render_screen(view_, screen, size_, depth_, out, encoding_.glyphs);
    write_out(out);
    last_present_ = Clock::now();
    flood_present_due_ = false;
    keep_leaving_position_for_crash(screen);
    if (write_cut_) notice_signals(screen); // a signal cut the output short: act on it now
}

void TerminalConsole::keep_leaving_position_for_crash(const ScreenState& screen) const
{
    std::string leaving;
    append_leaving_position(screen, leaving);
    const int spare = 1 - FatalLeaving;
    LeavingPosition& kept = FatalLeavings[static_cast<std::size_t>(spare)];
    kept.length = std::min(leaving.size(), kept.bytes.size());
    std::copy_n(leaving.begin(), kept.length, kept.bytes.begin());
    FatalLeaving = spare;
}

void TerminalConsole::repaint(const ScreenState& screen)
{
    forget_view();
    present(screen);
}

bool TerminalConsole::key_available(const ScreenState& screen)
{
    // Keys read ahead answer at once, without a look at the terminal.
    if (!keys_.empty() && !keys_held(screen)) {
        if (signal_flagged()) notice_signals(screen);
        return true;
    }
    if (elapsed_ms(last_present_, Clock::now()) >= PollPresentIntervalMs) present(screen);
    wait_for_input(screen, 0);
    // While the request to enlarge shows, keys may be held: none acts unseen.
    return (!keys_.empty() && !keys_held(screen)) || break_;
}

bool TerminalConsole::flood_present_due()
{
    // The clock is read every few keys of a flood: a key costs less than reading it.
    constexpr unsigned KeysBetweenLooks = 32;
    if (!flood_present_due_ && ++flood_keys_ % KeysBetweenLooks == 0)
        flood_present_due_ = elapsed_ms(last_present_, Clock::now()) >= FloodPresentIntervalMs;
    return flood_present_due_;
}

bool TerminalConsole::typed_ahead(const ScreenState& screen)
{
    if (keys_held(screen)) return false;
    if (keys_.empty()) take_in_input(screen);
    typed_ahead_asked_ = true;
    return !keys_.empty() && !flood_present_due();
}

Key TerminalConsole::next_key(const ScreenState& screen)
{
    if (signal_flagged()) notice_signals(screen);
    if (keys_.empty() || keys_held(screen)) take_in_input(screen);
    // Keys that came faster than the screen is drawn are all acted on before the next
    // drawing (a paste costs a drawing a tenth of a second, not one a key).
    const bool flood = !keys_.empty() && !keys_held(screen);
    // A key loop that asks typed_ahead has drawn its screen if a drawing was due; for
    // others, whose screen is always drawn, the time is looked at here.
    const bool due = typed_ahead_asked_ ? flood_present_due_ : flood_present_due();
    typed_ahead_asked_ = false;
    if (!flood || due) present(screen);
    while ((keys_.empty() || keys_held(screen)) && !break_) wait_for_input(screen, -1);
    if (break_) return Key{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalConsole::flush_keys()
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    while (!terminal_gone_ && poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) {
        read_input(KeyAheadLimit);
        keys_.clear();
    }
    keys_.clear();
    decoder_.reset();
}

bool TerminalConsole::break_pressed()
{
    if (BreakSignal != 0) break_ = true;
    // Asked before every character written: the terminal is looked at once a
    // millisecond at most. Keys read ahead are acted on first; a break behind them is
    // read with the next ones, when they run out.
    if (break_ || !keys_.empty()) return break_;
    const Clock::time_point now = Clock::now();
    if (elapsed_ms(last_break_check_, now) < BreakCheckIntervalMs) return break_;
    last_break_check_ = now;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) read_input(KeyAheadLimit);
    return break_;
}

std::uint32_t TerminalConsole::now_ms() { return static_cast<std::uint32_t>(elapsed_ms(start_, Clock::now())); }

void TerminalConsole::sleep_ms(const ScreenState& screen, int duration_ms)
{
    present(screen);
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(duration_ms, 0));
    // Keys typed meanwhile are read and kept, and signals are acted on. The wait is
    // rounded up to whole milliseconds: rounded down, every sleep would end in a
    // second wake-up for the fraction left.
    for (Clock::time_point now = Clock::now(); now < until; now = Clock::now())
        wait_for_input(screen, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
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

void TerminalConsole::append_leaving_position(const ScreenState& screen, std::string& out) const
{
    if (view_.showing != TerminalView::Showing::page) {
        out += "\x1b[0m\x1b[H\x1b[2J"; // no request to enlarge left behind
        return;
    }
    // The page cursor's row when nothing is drawn on it or below it (where the exit
    // screens leave it for the prompt); otherwise the row below the last one drawn.
    const SizedPage& sized = screen.Sized;
    const int last_drawn = sized_page_shown(screen, size_)
                               ? last_drawn_row(sized.Cells.data(), sized.Columns, std::min(sized.Rows, size_.rows))
                               : last_drawn_row(screen.Page);
    const int row = (screen.CursorRow > last_drawn ? screen.CursorRow : last_drawn + 1) + view_.row_offset;
    out += "\x1b[0m";
    append_position(out, 1, std::min(row, size_.rows));
    // Below the terminal's last row: the terminal scrolls a line in, as DOS did.
    if (row > size_.rows) out += "\r\n";
}

void TerminalConsole::halt(const ScreenState& screen, int exit_code, std::string_view message)
{
    if (!restored_ && !output_given_up_) {
        std::string out;
        follow_plain_text(screen, out);
        render_screen(view_, screen, size_, depth_, out, encoding_.glyphs);
        append_leaving_position(screen, out);
        write_out(out);
    }
    // The terminal first: an end action that waits (on a process, a device) must
    // not do so with the terminal still raw. Standard error comes back after the end
    // actions: the libraries of the audio output write their lines as it closes.
    restore_terminal_modes();
    run_program_end_actions();
    give_back_standard_error();
    // The message starts at column 1 of the row the shell's output would.
    if (!message.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::exit(exit_code);
}
