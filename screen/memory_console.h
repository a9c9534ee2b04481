// The console of the tests: keys come from a script, time is a virtual clock that
// waits advance at once, and every presented screen is recorded with its time, so a
// test can assert what the user saw and when without ever sleeping.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "text_screen.h"

// Thrown by halt: the program ended with this exit code (and message).
struct ProgramHalted {
    int exit_code = 0;
    std::string message;
};

// Thrown when the program blocks on a key the script does not hold, or polls for
// one without ever letting time pass; a test fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PresentedFrame {
    std::uint32_t time_ms = 0;
    TextPage page{};
    Palette registers{};
    int cursor_column = 1;
    int cursor_row = 1;
    bool cursor_visible = true;
    // The sized page shown in place of the page, where the console is as large: its
    // size (0 x 0 for none), cells and 24-bit colours.
    int sized_columns = 0;
    int sized_rows = 0;
    std::vector<TextCell> sized_page{};
    std::vector<CellRgb> sized_rgb{};
    bool operator==(const PresentedFrame&) const = default;
};

struct ToneEvent {
    std::uint32_t time_ms = 0;
    int frequency_hz = 0; // 0: tone off
};

class MemoryConsole : public Console {
public:
    // Queues key bytes as read_key would return them: a 0 followed by a byte is one
    // extended key with that scan code; every other byte is a character key. The keys
    // are pressed at the given virtual time (at once by default).
    void type_keys(std::string_view bytes, std::uint32_t at_ms = 0);
    // The same as a paste: keys that came faster than the screen is drawn, which
    // typed_ahead reports (typed keys it does not, so that every key is drawn).
    void paste_keys(std::string_view bytes, std::uint32_t at_ms = 0);
    // Queues a Ctrl-Break after the keys typed so far.
    void press_break(std::uint32_t at_ms = 0);
    // The columns and rows the console reports, as a terminal of that size would (80 x
    // 25 by default).
    void set_columns(int columns) { columns_ = columns; }
    void set_rows(int rows) { rows_ = rows; }
    // A frame of that many scan lines, as the window has: the rows in a font are as
    // many of its glyphs as fit (0, the default: the rows set, as a terminal's).
    void set_frame_lines(int lines) { frame_lines_ = lines; }

    // The pixel graphics it says it has (none by default), and the pictures shown.
    void set_pixel_support(const PixelSupport& support) { pixels_ = support; }
    const std::vector<std::string>& pictures() const { return pictures_; }
    PixelSupport pixel_support() override { return pixels_; }
    void show_pixels(const ScreenState& screen, std::string_view picture) override;

    std::size_t keys_left() const { return script_.size(); }
    const std::vector<PresentedFrame>& frames() const { return frames_; }
    const std::vector<ToneEvent>& tones() const { return tones_; }
    const PresentedFrame& last_frame() const;

    void present(const ScreenState& screen) override;
    bool key_available(const ScreenState& screen) override;
    bool typed_ahead(const ScreenState& screen) override;
    Key next_key(const ScreenState& screen) override;
    void flush_keys() override;
    bool break_pressed() override;
    std::uint32_t now_ms() override { return now_ms_; }
    void sleep_ms(const ScreenState& screen, int duration_ms) override;
    void tone_on(int frequency_hz) override;
    void tone_off() override;
    int columns() override { return columns_; }
    int rows() override { return rows_; }
    int rows_in_font(int scan_lines) override
    {
        return frame_lines_ > 0 && scan_lines > 0 ? frame_lines_ / scan_lines : rows_;
    }
    [[noreturn]] void halt(const ScreenState& screen, int exit_code, std::string_view message) override;

private:
    struct ScriptedKey {
        std::uint32_t at_ms = 0;
        Key key{};
        bool is_break = false;
        bool pasted = false;
    };
    void queue_keys(std::string_view bytes, std::uint32_t at_ms, bool pasted);
    bool head_due() const { return !script_.empty() && script_.front().at_ms <= now_ms_; }
    void take_due_break();

    std::deque<ScriptedKey> script_;
    std::vector<PresentedFrame> frames_;
    std::vector<ToneEvent> tones_;
    std::uint32_t now_ms_ = 0;
    bool break_ = false;
    long idle_polls_ = 0;
    int columns_ = ScreenColumns;
    int rows_ = ScreenRows;
    int frame_lines_ = 0;
    PixelSupport pixels_{PixelProtocol::none, 0, 0, "this display shows text cells only"};
    std::vector<std::string> pictures_;
};
