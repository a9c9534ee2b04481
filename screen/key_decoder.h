// Turns the bytes a terminal sends for key presses into PC keys: escape sequences for
// arrows, Home/End, Insert/Delete, Page Up/Down and F1-F10 become 0 and the scan code,
// typed UTF-8 becomes the code page 437 byte, Ctrl-C the break key, and a notch of the
// mouse wheel (when mouse reporting is on) three Up or Down keys. The decoder never
// reads a clock: the caller says how long the line has been quiet, which is how a lone
// Escape is told from the start of a sequence.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "console.h"
#include "cp437.h"

// How long a lone Escape waits for the rest of a sequence before it counts as a key.
constexpr int EscapeTimeoutMs = 75;

// What a terminal answered to a graphics query: kitty's graphics protocol (its answer to
// a query image, an APC string), the size of a cell in pixels (CSI 6 ; h ; w t) and the
// device attributes (CSI ? ... c), whose attribute 4 is sixel graphics and whose coming
// ends the answers, since the query asks for them last.
struct GraphicsAnswers {
    bool expected = false;
    bool done = false;
    bool kitty = false;
    bool sixel = false;
    int cell_width = 0; // pixels, 0 when not told
    int cell_height = 0;
};

class KeyDecoder {
public:
    // Takes one byte from the terminal; the keys it completes are appended to keys.
    // Ctrl-C comes out as the break key, Key{} (no character and no scan code).
    void feed(std::uint8_t byte, std::deque<Key>& keys);
    // No byte has come for idle_ms since the last one fed: a sequence left open that
    // long is decided (a lone Escape becomes the Escape key, a cut-off one is dropped).
    void idle(int idle_ms, std::deque<Key>& keys);
    // The quiet time after the last byte at which idle() decides something, -1 if none.
    int decision_ms() const;
    // Drops a sequence begun; an awaited cursor report stays awaited.
    void reset();
    // For a terminal in a charset of one byte a character (not UTF-8): the code page
    // 437 byte each typed byte 80h-FFh stands for, -1 for none. Null: UTF-8.
    void set_typed_bytes(const std::array<std::int16_t, 128>* typed) { typed_bytes_ = typed; }

    // A cursor position query (CSI 6 n) has been sent: the next ESC [ row ; column R is
    // its answer, taken in here and never a key (a modified F3 looks the same).
    void expect_cursor_report() { report_expected_ = true; }
    // The answer's row and column, 1-based; 0 while none has come.
    int reported_row() const { return reported_row_; }
    int reported_column() const { return reported_column_; }
    // A graphics query has been sent: its answers are taken in here, never as keys,
    // terminal strings (APC, DCS, OSC) among them, until the device attributes come.
    void expect_graphics_answers() { graphics_ = GraphicsAnswers{true}; }
    const GraphicsAnswers& graphics_answers() const { return graphics_; }

private:
    enum class State { ground, escape, csi, ss3, utf8, mouse, string, string_escape };

    void ground(std::uint8_t byte, std::deque<Key>& keys);
    void csi_byte(std::uint8_t byte, std::deque<Key>& keys);
    void ss3_byte(std::uint8_t byte, std::deque<Key>& keys);
    void utf8_byte(std::uint8_t byte, std::deque<Key>& keys);
    void dispatch_csi(std::uint8_t final_byte, std::deque<Key>& keys);
    void mouse_byte(std::uint8_t byte, std::deque<Key>& keys);
    bool take_cursor_report();
    void take_graphics_answer(std::uint8_t final_byte);
    void end_string();

    State state_ = State::ground;
    // Parameter and intermediate bytes of the sequence being read, bounded; what does
    // not fit is dropped, and a sequence that overflowed means no key.
    std::array<std::uint8_t, 64> params_{}; // a terminal's device attributes run long
    int param_length_ = 0;
    bool overflow_ = false;
    bool linux_function_ = false; // ESC [ [ A-E: the Linux console's F1-F5
    Utf8Decoder utf8_{};
    bool report_expected_ = false;
    int reported_row_ = 0;
    int reported_column_ = 0;
    int mouse_left_ = 0; // bytes still to come of an X10 mouse report
    const std::array<std::int16_t, 128>* typed_bytes_ = nullptr;
    GraphicsAnswers graphics_{};
    std::array<std::uint8_t, 32> string_{}; // the start of a terminal string being read
    int string_length_ = 0;
};
