/*
 * Plays scripted keys and breaks to a program against a virtual clock, and records the screens,
 * tones and pictures it produces. Script entries leave from the front in the order queued, so one
 * with a later time holds back those behind it. Polling leaves the clock still; sleep_ms moves it
 * on, and next_key jumps it to the head entry's time.
 */
#include "memory_console.h"

namespace {
// A poll loop that never lets virtual time pass would spin for ever.
constexpr long MaxIdlePolls = 1'000'000;
} // namespace

void MemoryConsole::queue_keys(std::string_view bytes, std::uint32_t at_ms, bool pasted)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        // Bytes 0, 72 make one extended key with scan code 72; a 0 at the very end stands alone.
        if (byte == 0 && i + 1 < bytes.size())
            script_.push_back({at_ms, Key{0, static_cast<std::uint8_t>(bytes[++i])}, false, pasted});
        else
            script_.push_back({at_ms, Key{byte, 0}, false, pasted});
    }
}

void MemoryConsole::type_keys(std::string_view bytes, std::uint32_t at_ms) { queue_keys(bytes, at_ms, false); }
void MemoryConsole::paste_keys(std::string_view bytes, std::uint32_t at_ms) { queue_keys(bytes, at_ms, true); }

void MemoryConsole::press_break(std::uint32_t at_ms) { script_.push_back({at_ms, Key{}, true}); }

const PresentedFrame& MemoryConsole::last_frame() const
{
    if (frames_.empty()) throw std::logic_error("nothing was presented");
    return frames_.back();
}

void MemoryConsole::present(const ScreenState& screen)
{
    PresentedFrame frame{now_ms_,          screen.Page,      screen.Registers,
                         screen.CursorColumn, screen.CursorRow, screen.CursorVisible};
    // A sized page counts where the console is as large (in its font's rows), as on a
    // terminal.
    const SizedPage& sized = screen.Sized;
    if (sized.Columns > 0 && sized.Columns <= columns_ && sized.Rows <= rows_in_font(sized_font_lines(sized.Look))) {
        frame.sized_columns = sized.Columns;
        frame.sized_rows = sized.Rows;
        frame.sized_page = sized.Cells;
        frame.sized_rgb = sized.Rgb;
    }
    // An unchanged screen is recorded once, with the time it was first shown.
    if (!frames_.empty()) {
        // Borrows the last frame's time for the comparison, so that a later clock alone does not
        // make a new frame.
        frame.time_ms = frames_.back().time_ms;
        if (frames_.back() == frame) return;
        frame.time_ms = now_ms_;
    }
    frames_.push_back(frame);
}

void MemoryConsole::take_due_break()
{
    // A due break moves from the script into break_; while that is set, next_key returns Key{} and
    // leaves the queued keys alone.
    if (head_due() && script_.front().is_break) {
        script_.pop_front();
        break_ = true;
    }
}

bool MemoryConsole::key_available(const ScreenState& screen)
{
    present(screen);
    take_due_break();
    if (head_due()) return true;
    if (++idle_polls_ > MaxIdlePolls) throw ScriptExhausted("polled for a key without time passing");
    return false;
}

// Neither records the screen nor counts as an idle poll.
bool MemoryConsole::typed_ahead(const ScreenState&)
{
    take_due_break();
    return head_due() && script_.front().pasted;
}

Key MemoryConsole::next_key(const ScreenState& screen)
{
    present(screen);
    idle_polls_ = 0;
    if (script_.empty()) throw ScriptExhausted("the program waits for a key the script does not hold");
    // At 500, a key due at 800 moves the clock to 800; one due at 300 leaves it at 500.
    if (script_.front().at_ms > now_ms_) now_ms_ = script_.front().at_ms;
    take_due_break();
    if (break_) return Key{};
    const Key key = script_.front().key;
    script_.pop_front();
    return key;
}

// Stops at a break, which must still be seen; keys queued behind it stay too.
void MemoryConsole::flush_keys()
{
    while (head_due() && !script_.front().is_break) script_.pop_front();
}

bool MemoryConsole::break_pressed()
{
    take_due_break();
    return break_;
}

void MemoryConsole::sleep_ms(const ScreenState& screen, int duration_ms)
{
    present(screen);
    // A sleep of 0 leaves the idle count running, so a loop of such sleeps still reaches the poll
    // limit.
    if (duration_ms > 0) {
        now_ms_ += static_cast<std::uint32_t>(duration_ms);
        idle_polls_ = 0;
    }
}

void MemoryConsole::tone_on(int frequency_hz) { tones_.push_back({now_ms_, frequency_hz}); }
void MemoryConsole::tone_off() { tones_.push_back({now_ms_, 0}); }

void MemoryConsole::halt(const ScreenState& screen, int exit_code, std::string_view message)
{
    present(screen);
    throw ProgramHalted{exit_code, std::string(message)};
}

void MemoryConsole::show_pixels(const ScreenState& screen, std::string_view picture)
{
    present(screen);
    pictures_.emplace_back(picture);
}
