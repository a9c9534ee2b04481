// The platform seam of the text screen layer. A console shows the in-memory screen
// state, delivers keys, keeps time and sounds the speaker; everything else of the
// layer is ordinary program state. The terminal console serves the installed programs,
// the memory console serves tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct ScreenState;

// One key as the PC keyboard reports it: a character code, or 0 and a scan code for
// keys without one (arrows, Page Up/Down, Home, End, function keys).
struct Key {
    std::uint8_t character = 0;
    std::uint8_t scan = 0;
};

// Pixel graphics a terminal may show over its text: kitty's graphics protocol, or
// sixel graphics (DEC's, as foot, WezTerm, mlterm and xterm -ti vt340 draw them).
enum class PixelProtocol : std::uint8_t { none, kitty, sixel };

struct PixelSupport {
    PixelProtocol protocol = PixelProtocol::none;
    int cell_width = 0; // the display's cell in pixels, 0 when it does not say
    int cell_height = 0;
    std::string why_not; // for none: what the display answered, in a few words
};

class Console {
public:
    virtual ~Console() = default;

    // Makes what the screen state holds visible (page, colour registers, cursor).
    virtual void present(const ScreenState& screen) = 0;
    // True when a key waits; never consumes it. May present, at a limited rate.
    virtual bool key_available(const ScreenState& screen) = 0;
    // True while keys wait that came faster than the screen is drawn (a paste): a key
    // loop may act on them all before it draws again. Never presents; a console that
    // draws every key (the tests' by default) says false.
    virtual bool typed_ahead(const ScreenState&) { return false; }
    // Presents, then waits for the next key.
    virtual Key next_key(const ScreenState& screen) = 0;
    // Drops every key that waits.
    virtual void flush_keys() = 0;
    // True once Ctrl-Break (Ctrl-C) has been pressed; stays true.
    virtual bool break_pressed() = 0;

    virtual std::uint32_t now_ms() = 0;
    // Presents, then lets the time pass.
    virtual void sleep_ms(const ScreenState& screen, int duration_ms) = 0;

    virtual void tone_on(int frequency_hz) = 0;
    virtual void tone_off() = 0;

    // Draws the whole page again from scratch, for a display whose state is unknown
    // (another program wrote to the terminal). Nothing to do for most consoles.
    virtual void repaint(const ScreenState&) {}

    // The columns and rows the display has room for: the page's 80 x 25, or more or
    // fewer on a terminal of another size, which a sized page (ScreenState::Sized) can
    // fill.
    virtual int columns() { return 80; }
    virtual int rows() { return 25; }
    // The rows it shows in a font of that many scan lines a glyph: a terminal's own,
    // whatever the font (its cells are its own); a display of a fixed frame of pixels
    // as many as fit it (the window's 400 lines, as a VGA card shows the font).
    virtual int rows_in_font(int scan_lines)
    {
        (void)scan_lines;
        return rows();
    }

    // The pixel graphics the display can show, found out by asking it (once; the answer
    // is kept), never from its name alone.
    virtual PixelSupport pixel_support() { return {PixelProtocol::none, 0, 0, "this display shows text cells only"}; }
    // Presents the page, then draws a picture over it from its top-left cell: the
    // picture's bytes in the protocol pixel_support named. An empty picture takes the
    // pictures shown away, and the page shows whole again.
    virtual void show_pixels(const ScreenState&, std::string_view) {}

    // Ends the program with the exit code: presents the page, restores the terminal,
    // then writes the message (if any) as a line of its own.
    [[noreturn]] virtual void halt(const ScreenState& screen, int exit_code,
                                   std::string_view message) = 0;
};
