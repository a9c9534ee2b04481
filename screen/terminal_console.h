// The console of the installed programs: a real UTF-8 terminal in raw mode. The page
// is drawn at the terminal's top-left on its normal screen (what a program leaves
// stays above the shell prompt), keys come from the key decoder, waits are real.
// Whichever way the program ends, the terminal is given back as it was found.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <termios.h>

#include "console.h"
#include "key_decoder.h"
#include "terminal_renderer.h"
#include "tone_output.h"

class TerminalConsole : public Console {
public:
    // Takes over the terminal on standard input and output; when either is not a
    // terminal, says so on standard error and exits with status 1.
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // Where tone_on and tone_off go; with none, or one that cannot sound, tone_on
    // rings the terminal bell once.
    void set_tone_output(ToneOutput* output) { tone_output_ = output; }

    void present(const ScreenState& screen) override;
    bool key_available(const ScreenState& screen) override;
    Key next_key(const ScreenState& screen) override;
    void flush_keys() override;
    bool break_pressed() override;
    std::uint32_t now_ms() override;
    void sleep_ms(const ScreenState& screen, int duration_ms) override;
    void tone_on(int frequency_hz) override;
    void tone_off() override;
    [[noreturn]] void halt(const ScreenState& screen, int exit_code, std::string_view message) override;

    // Gives the terminal back as it was found (once; halt and the destructor do it).
    void restore_terminal();

private:
    using Clock = std::chrono::steady_clock;

    // Waits up to timeout_ms (-1: no limit) for terminal input or a signal, and
    // decodes whatever came; a lone Escape is decided once it has waited long enough.
    void wait_for_input(const ScreenState& screen, int timeout_ms);
    void read_input();
    // Acts on what the signal handlers flagged: a resize or continue redraws, SIGINT
    // is the break key, SIGTERM and SIGHUP end the program.
    void notice_signals(const ScreenState& screen);
    void write_out(std::string_view bytes);
    void enter_raw_mode();

    termios saved_modes_{};
    bool restored_ = false;
    int saved_stderr_ = -1;
    bool terminal_gone_ = false;

    KeyDecoder decoder_;
    std::deque<Key> keys_;
    bool break_ = false;

    TerminalView view_;
    TerminalSize size_{};
    ColourDepth depth_ = ColourDepth::direct; // chosen once at start
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_byte_ = start_;
    Clock::time_point last_present_ = start_;

    ToneOutput* tone_output_ = nullptr;
};
