// The console of the window: an SDL2 window showing the page as the VGA adapter's
// 80 x 25 colour text mode shows it, 720 x 400 pixels drawn by the VGA text look
// (vga_text.h) in the colours the registers hold at each display refresh, with its
// blink; a sized page in a font of another height as the adapter shows that font, as
// many rows as fit the 400 lines (8 lines: 50 rows); keys from the window's keyboard events, waits in real time while the window
// is kept alive. Closing the window ends the program as a terminal hang-up does.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "text_screen.h"
#include "tone_output.h"
#include "vga_text.h"
#include "window_layout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// The display a window goes to: DISPLAY's X server, else WAYLAND_DISPLAY's
// compositor; empty when neither is set.
std::string window_display();

class WindowConsole : public Console {
public:
    WindowConsole() = default;
    ~WindowConsole() override;
    WindowConsole(const WindowConsole&) = delete;
    WindowConsole& operator=(const WindowConsole&) = delete;

    // Opens the window with the title; false, with the reason, when there is no
    // display to open it on.
    bool open(const std::string& title, std::string& error);

    // Where tone_on and tone_off go; with none, tones are silent.
    void set_tone_output(const ToneOutput* output) { tone_output_ = output; }
    // At a normal end (status 0) the window keeps the last screen in view, its title
    // saying that the program has ended, until a key, a click or the close button, as a
    // terminal keeps it above the prompt.
    void set_keep_last_screen(bool kept) { keep_last_screen_ = kept; }

    void present(const ScreenState& screen) override;
    bool key_available(const ScreenState& screen) override;
    Key next_key(const ScreenState& screen) override;
    void flush_keys() override;
    bool break_pressed() override;
    std::uint32_t now_ms() override;
    void sleep_ms(const ScreenState& screen, int duration_ms) override;
    void tone_on(int frequency_hz) override;
    void tone_off() override;
    void repaint(const ScreenState& screen) override;
    int rows_in_font(int scan_lines) override;
    [[noreturn]] void halt(const ScreenState& screen, int exit_code, std::string_view message) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Shown {
        std::vector<TextCell> cells = std::vector<TextCell>(PageCells, TextCell{32, 7}); // 80 to a row
        Palette registers = vga_default_palette();
        int cursor_column = 1;
        int cursor_row = 1;
        bool cursor_visible = false;
        bool ice_colours = false; // bit 7 a bright background (the art view's iCE files)
        std::vector<CellRgb> rgb; // the cells' 24-bit colours, or none
        SizedLook look;           // the art's own font, where it has one
        bool operator==(const Shown&) const = default;
    };

    // Takes the screen state to show at the next refresh.
    void take(const ScreenState& screen);
    // Waits up to timeout_ms for window events, acts on them and on signals, and
    // draws a frame when one is due.
    void pump(const ScreenState& screen, int timeout_ms);
    void handle(const SDL_Event& event, const ScreenState& screen);
    // A key press or typed text into the key queue (or the break flag); Alt-Enter
    // switches between the window and the full screen.
    void keyboard(const SDL_Event& event);
    void act_on_signals(const ScreenState& screen);
    // An exposed or resized window is drawn afresh.
    void note_window_change(const SDL_Event& event);
    // Shows the last screen until a key press, a click, the close button or a signal.
    void hold_until_dismissed();
    // Draws the picture when the shown state or the blink phase changed and the
    // display's refresh interval has passed since the last frame (or when forced).
    void refresh(bool forced);
    int ms_until_refresh() const;
    void close_window();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;

    Shown shown_;
    bool changed_ = true;
    BlinkPhase drawn_phase_{};
    PixelCanvas canvas_;
    int refresh_interval_ms_ = 16;
    Clock::time_point opened_ = Clock::now();
    Clock::time_point last_frame_ = opened_;
    Clock::time_point last_poll_present_ = opened_;
    Clock::time_point last_break_check_ = opened_;

    std::deque<Key> keys_;
    bool break_ = false;
    const ToneOutput* tone_output_ = nullptr;
    std::string title_;
    bool keep_last_screen_ = false;
};
