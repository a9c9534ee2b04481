// The window console's dealings with SDL: the window, its renderer and the texture
// the picture is drawn into, the event loop that every wait runs, and the signals
// (flags set by the handlers, acted on at the next pass of the loop).
#include "window_console.h"

#include <SDL.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "program_end.h"
#include "program_signals.h"
#include "window_icon.h"
#include "window_keys.h"
#include "window_libraries.h"

namespace {

volatile std::sig_atomic_t TerminateSignal = 0; // a signal that ends the program
volatile std::sig_atomic_t BreakSignal = 0;     // SIGINT: the break key

// Polls for keys present at most this often.
constexpr int PollPresentIntervalMs = 16;
// The longest a wait goes without looking at the signal flags.
constexpr int LongestWaitMs = 50;

void on_signal(int signal_number)
{
    if (signal_number == SIGINT)
        BreakSignal = 1;
    else
        TerminateSignal = signal_number;
}

// Installs the console's handling of the signals, or (with false) their defaults.
void take_signals(bool taken)
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const SignalEntry& entry : ProgramSignals) {
        // The window has no terminal to stop with, to resize or to give back on a crash.
        if (entry.role != SignalRole::ignored && entry.role != SignalRole::ends && entry.role != SignalRole::breaks)
            continue;
        action.sa_handler = !taken ? SIG_DFL : entry.role == SignalRole::ignored ? SIG_IGN : on_signal;
        sigaction(entry.number, &action, nullptr);
    }
}

int elapsed_ms(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

// Whole milliseconds until the moment, rounded up: a wait of the rounded-down time
// would spin through the last fraction of a millisecond.
int ms_until(std::chrono::steady_clock::time_point until)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    return std::max(0, static_cast<int>(left.count()));
}

bool has_blinking_cells(const std::vector<TextCell>& cells)
{
    return std::any_of(cells.begin(), cells.end(), [](const TextCell& cell) { return (cell.attribute & 0x80) != 0; });
}

// The connection to the X server is gone: nothing more can be drawn or closed, and
// the rest of the ending happens without the window.
[[noreturn]] void end_without_display()
{
    run_program_end_actions();
    restore_standard_error();
    std::fprintf(stderr, "%s: the window's display has gone away\n", program_invocation_short_name);
    std::fflush(stderr);
    _exit(1);
}

// The bounding box of every display: no window shows more than that.
SDL_Rect all_displays()
{
    SDL_Rect all{0, 0, PictureWidth, PictureHeight};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
    }
    return all;
}

// Runs as SDL posts each event, before the renderer sees it: a window made larger than
// every display together gets that size back at once, before the renderer's buffers
// (a software renderer's framebuffer: 1 GB at 16000 x 16000) follow it.
int keep_size_bounded(void* window, SDL_Event* event)
{
    if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return 1;
    const SDL_Rect largest = all_displays();
    if (event->window.data1 > largest.w || event->window.data2 > largest.h)
        SDL_SetWindowSize(static_cast<SDL_Window*>(window), std::min(event->window.data1, largest.w),
                          std::min(event->window.data2, largest.h));
    return 1;
}

void set_icon(SDL_Window* window, const std::string& title)
{
    PixelCanvas icon = program_icon(title, 2);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace

std::string window_display()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
    return {};
}

WindowConsole::~WindowConsole() { close_window(); }

bool WindowConsole::open(const std::string& title, std::string& error)
{
    title_ = title;
    quieten_libraries();
    // The console owns SIGINT and SIGTERM, as the terminal console does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The desktop's display only, the one named in the environment (SDL_VIDEODRIVER
    // still decides): SDL would otherwise try drivers that show nobody anything, or
    // that complain on standard error.
    const std::string display = window_display();
    const char* x_display = std::getenv("DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x_display != nullptr && *x_display != '\0' ? "x11" : "wayland");
    // The name the sound server lists the program's sound under.
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    if (display.empty() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        restore_standard_error();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "display " + display + ": " + SDL_GetError();
        restore_standard_error();
        return false;
    }
    SDL_Rect usable{0, 0, PictureWidth, PictureWidth * 3 / 4};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = first_window_size(usable.w, usable.h);
    // On a scaled desktop the picture is scaled in the display's own pixels, never
    // blurred by the compositor.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) SDL_SetEventFilter(keep_size_bounded, window_);
    // No vertical sync: a frame never holds up the program's own pace.
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, PictureWidth,
                                     PictureHeight);
    if (texture_ == nullptr) {
        error = SDL_GetError();
        close_window();
        restore_standard_error();
        return false;
    }
    take_over_x_errors(end_without_display);
    SDL_SetWindowMinimumSize(window_, PictureWidth, PictureHeight);
    const SDL_Rect largest = all_displays();
    SDL_SetWindowMaximumSize(window_, largest.w, largest.h);
    set_icon(window_, title);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refresh_interval_ms_ = std::max(1, 1000 / mode.refresh_rate);
    SDL_StartTextInput();
    take_signals(true);
    opened_ = last_frame_ = last_poll_present_ = Clock::now();
    refresh(true);
    return true;
}

void WindowConsole::close_window()
{
    if (window_ == nullptr) return;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_SetEventFilter(nullptr, nullptr);
    SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    take_signals(false);
}

void WindowConsole::take(const ScreenState& screen)
{
    // The page, or the sized page where one is set (the art view's), as far as the 80
    // columns and the rows its font fits in go.
    Shown now{std::vector<TextCell>(screen.Page.begin(), screen.Page.end()),
              screen.Registers,
              screen.CursorColumn,
              screen.CursorRow,
              screen.CursorVisible,
              screen.IceColours,
              {},
              {}};
    if (screen.Sized.Columns > 0) {
        now.look = screen.Sized.Look;
        sized_page_as_rows(screen.Sized, rows_in_font(sized_font_lines(now.look)), now.cells, now.rgb);
    }
    if (now == shown_) return;
    shown_ = std::move(now);
    changed_ = true;
}

int WindowConsole::ms_until_refresh() const
{
    const Clock::time_point now = Clock::now();
    if (changed_) return std::max(0, refresh_interval_ms_ - elapsed_ms(last_frame_, now));
    const auto elapsed = static_cast<std::uint32_t>(elapsed_ms(opened_, now));
    return static_cast<int>(next_blink_change_ms(elapsed) - elapsed);
}

void WindowConsole::refresh(bool forced)
{
    if (renderer_ == nullptr) return;
    const Clock::time_point now = Clock::now();
    BlinkPhase phase = blink_phase(static_cast<std::uint32_t>(elapsed_ms(opened_, now)));
    // Only a phase that shows on the page calls for a frame.
    if (!has_blinking_cells(shown_.cells)) phase.characters_shown = true;
    if (!shown_.cursor_visible) phase.cursor_shown = false;
    if (!forced && !changed_ && phase == drawn_phase_) return;
    if (!forced && elapsed_ms(last_frame_, now) < refresh_interval_ms_) return;

    VgaLook look;
    look.ice_colours = shown_.ice_colours;
    look.blink_visible = phase.characters_shown;
    look.cursor_shown = phase.cursor_shown;
    look.cursor_column = shown_.cursor_column;
    look.cursor_row = shown_.cursor_row;
    // The art's own font where it has one, else the VGA's; the lines below the last row
    // that fits stay black (a font of 14 lines: 28 rows, 392 lines).
    const SizedLook& own = shown_.look;
    if (own.FontGlyphs > 0) look.font = TextFont{own.FontHeight, own.FontGlyphs, own.FontLines.data()};
    draw_text_cells(shown_.cells, ScreenColumns, register_colours(shown_.registers), look, canvas_, shown_.rgb);
    canvas_.height = PictureHeight;
    canvas_.pixels.resize(static_cast<std::size_t>(PictureWidth) * PictureHeight, 0);
    SDL_UpdateTexture(texture_, nullptr, canvas_.pixels.data(), canvas_.width * 4);
    int output_width = PictureWidth;
    int output_height = PictureHeight;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    const PictureRect rect = picture_rect(output_width, output_height);
    const SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    changed_ = false;
    drawn_phase_ = phase;
    last_frame_ = now;
}

int WindowConsole::rows_in_font(int scan_lines) { return PictureHeight / std::clamp(scan_lines, 1, PictureHeight); }

void WindowConsole::act_on_signals(const ScreenState& screen)
{
    if (TerminateSignal != 0) halt(screen, 128 + TerminateSignal, {});
    if (BreakSignal != 0) break_ = true;
}

void WindowConsole::handle(const SDL_Event& event, const ScreenState& screen)
{
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        halt(screen, 128 + SIGHUP, {});
    note_window_change(event);
    if (event.type == SDL_MOUSEWHEEL && screen.MouseWheel)
        keys_from_wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y, keys_);
    keyboard(event);
}

void WindowConsole::note_window_change(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        changed_ = true;
}

void WindowConsole::keyboard(const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT) {
        keys_from_text(event.text.text, keys_);
        return;
    }
    if (event.type != SDL_KEYDOWN) return;
    const SDL_Keysym& pressed = event.key.keysym;
    if ((pressed.mod & KMOD_ALT) != 0 && pressed.sym == SDLK_RETURN) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    Key key;
    const KeyEvent result = key_from_key_press(pressed.sym, pressed.mod, key);
    if (result == KeyEvent::key) keys_.push_back(key);
    if (result == KeyEvent::break_key) break_ = true;
}

void WindowConsole::pump(const ScreenState& screen, int timeout_ms)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
        act_on_signals(screen);
        refresh(false);
        const int left_ms = ms_until(until);
        const int wait_ms = std::min({left_ms, std::max(ms_until_refresh(), 1), LongestWaitMs});
        SDL_Event event;
        if (left_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) != 0 : SDL_PollEvent(&event) != 0) {
            handle(event, screen);
            while (SDL_PollEvent(&event) != 0) handle(event, screen);
        }
        if (Clock::now() >= until) break;
    }
    act_on_signals(screen);
    refresh(false);
}

void WindowConsole::present(const ScreenState& screen)
{
    take(screen);
    pump(screen, 0);
    last_poll_present_ = Clock::now();
}

bool WindowConsole::key_available(const ScreenState& screen)
{
    if (elapsed_ms(last_poll_present_, Clock::now()) >= PollPresentIntervalMs) {
        take(screen);
        last_poll_present_ = Clock::now();
    }
    pump(screen, 0);
    return !keys_.empty() || break_;
}

Key WindowConsole::next_key(const ScreenState& screen)
{
    present(screen);
    while (keys_.empty() && !break_) pump(screen, LongestWaitMs);
    if (break_) return Key{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void WindowConsole::flush_keys()
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    keys_.clear();
}

bool WindowConsole::break_pressed()
{
    if (BreakSignal != 0) break_ = true;
    // Asked before every character written: the window's events are looked at once a
    // millisecond at most.
    if (!break_ && elapsed_ms(last_break_check_, Clock::now()) >= 1) {
        last_break_check_ = Clock::now();
        // Only the keyboard: a close request waits for the next screen operation.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) > 0) keyboard(event);
    }
    return break_;
}

std::uint32_t WindowConsole::now_ms() { return static_cast<std::uint32_t>(elapsed_ms(opened_, Clock::now())); }

void WindowConsole::sleep_ms(const ScreenState& screen, int duration_ms)
{
    take(screen);
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(duration_ms, 0));
    do {
        pump(screen, ms_until(until));
    } while (Clock::now() < until);
}

void WindowConsole::tone_on(int frequency_hz)
{
    if (tone_output_ != nullptr) tone_output_->tone_on(frequency_hz);
}

void WindowConsole::tone_off()
{
    if (tone_output_ != nullptr) tone_output_->tone_off();
}

void WindowConsole::repaint(const ScreenState& screen)
{
    take(screen);
    refresh(true);
}

void WindowConsole::hold_until_dismissed()
{
    SDL_SetWindowTitle(window_, (title_ + ": ended, a key or a click closes the window").c_str());
    // Keys typed before the end (the one that ended it among them) close nothing.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEBUTTONUP);
    while (TerminateSignal == 0 && BreakSignal == 0) {
        refresh(false);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::min(std::max(ms_until_refresh(), 1), LongestWaitMs)) == 0) continue;
        if ((event.type == SDL_KEYDOWN && event.key.repeat == 0) || event.type == SDL_MOUSEBUTTONDOWN ||
            event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            return;
        note_window_change(event);
    }
}

void WindowConsole::halt(const ScreenState& screen, int exit_code, std::string_view message)
{
    take(screen);
    refresh(true);
    run_program_end_actions();
    if (exit_code == 0 && message.empty() && keep_last_screen_ && window_ != nullptr) hold_until_dismissed();
    // SDL's video stays up until the process ends: unloading the display's drivers
    // now would only cost time.
    close_window();
    restore_standard_error();
    if (!message.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::exit(exit_code);
}
