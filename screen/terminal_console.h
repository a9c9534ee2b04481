// The console of the installed programs: a real UTF-8 terminal in raw mode. The page
// is drawn at the terminal's top-left on its normal screen (what a program leaves
// stays above the shell prompt); plain text written before the first clear continues
// below the shell's output. Keys come from the key decoder, waits are real. Whichever
// way the program ends, the terminal is given back as it was found.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <termios.h>

#include "console.h"
#include "key_decoder.h"
#include "locale_encoding.h"
#include "terminal_renderer.h"
#include "text_screen.h"
#include "tone_output.h"

// What a program points the user to where it cannot show its screen (TERM=dumb, a type
// without cursor addressing), said after the reason ("try vistrel --text FILE"); unless
// one is set before the console is made, the line says the screen needs the cursor.
void set_terminal_alternative(std::string_view alternative);

class TerminalConsole : public Console {
public:
    // Takes over the terminal on standard input and output; when either is not a
    // terminal, says so on standard error and exits with status 1; when the terminal
    // cannot place the cursor, says so before anything is sent and exits with status 2.
    // text_first: the program may write plain text before its first clear, so the
    // terminal is asked where its cursor is, for the text to continue below the
    // shell's lines (a terminal that does not answer costs a moment's wait).
    explicit TerminalConsole(bool text_first = true);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // Where tone_on and tone_off go; with none, or one that cannot sound, tone_on
    // rings the terminal bell once.
    void set_tone_output(const ToneOutput* output) { tone_output_ = output; }

    void present(const ScreenState& screen) override;
    bool key_available(const ScreenState& screen) override;
    bool typed_ahead(const ScreenState& screen) override;
    Key next_key(const ScreenState& screen) override;
    void flush_keys() override;
    bool break_pressed() override;
    std::uint32_t now_ms() override;
    void sleep_ms(const ScreenState& screen, int duration_ms) override;
    void tone_on(int frequency_hz) override;
    void tone_off() override;
    void repaint(const ScreenState& screen) override;
    int columns() override { return size_.columns; }
    int rows() override { return size_.rows; }
    PixelSupport pixel_support() override;
    void show_pixels(const ScreenState& screen, std::string_view picture) override;
    [[noreturn]] void halt(const ScreenState& screen, int exit_code, std::string_view message) override;

    // Gives the terminal back as it was found (once; halt and the destructor do it):
    // its modes, then standard error, which libraries' lines never reach while the
    // program runs.
    void restore_terminal();

private:
    using Clock = std::chrono::steady_clock;

    // Waits up to timeout_ms (-1: no limit) for terminal input or a signal, and
    // decodes whatever came; a lone Escape is decided once it has waited long enough.
    void wait_for_input(const ScreenState& screen, int timeout_ms);
    // Reads at most `room` bytes of what the terminal sent into keys (and the break flag).
    void read_input(std::size_t room);
    // Decodes whatever input has come, without waiting, as far as the room for keys goes.
    void take_in_input(const ScreenState& screen);
    // How many more bytes of input may be read ahead: a bounded number while keys are
    // acted on, so that a paste never grows the queue without end and the key after it
    // acts soon after it is read; all there is while keys are held.
    std::size_t input_room(const ScreenState& screen) const;
    // A signal handler has flagged something to act on.
    bool signal_flagged() const;
    // While keys come faster than the screen is drawn: the time to draw it all the same.
    bool flood_present_due();
    // Acts on what the signal handlers flagged: a resize or continue redraws, SIGINT
    // is the break key, SIGTSTP gives the terminal back and stops, the signals that
    // end a process end the program.
    void notice_signals(const ScreenState& screen);
    // Writes to the terminal, waiting while it takes no more, unless a signal asks the
    // program to end or stop: then the rest is given up.
    void write_out(std::string_view bytes);
    // Writes what the terminal takes at once, never waiting (on the way out).
    void write_best_effort(std::string_view bytes);
    void enter_raw_mode();
    void restore_terminal_modes();
    void give_back_standard_error();
    // Asks the terminal where its cursor is; the page starts there when it answers.
    void find_shell_cursor();
    // The view from scratch: the next presentation clears the terminal and draws all.
    void forget_view();
    // Before a presentation of plain text below the shell's lines: the page cleared
    // ends it; text reaching the terminal's last row scrolls the terminal up.
    void follow_plain_text(const ScreenState& screen, std::string& out);
    // Where the shell's next output is to start, on a row of its own below the page.
    void append_leaving_position(const ScreenState& screen, std::string& out) const;
    // Keeps the leaving position of the page just presented where a crash finds it.
    void keep_leaving_position_for_crash(const ScreenState& screen) const;
    // Gives the terminal back for a stop, then stops; continued, takes it again.
    void stop_for_job_control(const ScreenState& screen);
    bool too_small(const ScreenState& screen) const
    {
        return size_.columns < screen.Minimum.Columns || size_.rows < screen.Minimum.Rows;
    }
    // Keys wait unread while the request to enlarge shows.
    bool keys_held(const ScreenState& screen) const { return screen.Minimum.KeysHeld && too_small(screen); }

    termios saved_modes_{};
    bool restored_ = false;
    int saved_stderr_ = -1;
    bool standard_error_given_back_ = false;
    int output_ = -1; // the terminal, opened anew for non-blocking writes
    bool terminal_gone_ = false;
    bool output_given_up_ = false; // a signal ended the program while the terminal was not reading
    bool write_cut_ = false;       // the last write stopped partway, perhaps inside a sequence
    bool signal_pending_write_ = false; // a write waits on the terminal while a signal is pending
    Clock::time_point give_up_at_{};    // when that write is given up

    KeyDecoder decoder_;
    std::deque<Key> keys_;
    bool break_ = false;

    TerminalView view_;
    TerminalSize size_{};
    ColourDepth depth_ = ColourDepth::direct; // chosen once at start
    LocaleEncoding encoding_{};               // the locale's, chosen once at start
    bool plain_text_ = false; // the page so far is plain text below the shell's lines
    bool grow_asked_ = false; // the request to grow to the screen's minimum, sent once
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_byte_ = start_;
    Clock::time_point last_present_ = start_;
    Clock::time_point last_break_check_ = start_;
    unsigned flood_keys_ = 0;
    bool flood_present_due_ = false;
    bool typed_ahead_asked_ = false; // since the last key

    const ToneOutput* tone_output_ = nullptr;
    bool pixels_asked_ = false; // the graphics query has been made, and its answer is kept
    PixelSupport pixels_{};
    bool kitty_pictures_ = false; // kitty pictures are shown, to be taken away at the end
};
