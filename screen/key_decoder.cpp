#include "key_decoder.h"

#include <algorithm>
#include <string_view>

#include "cp437.h"
#include "key_codes.h"

namespace {

constexpr std::uint8_t Esc = 0x1B;

void push_scan(std::deque<Key>& keys, std::uint8_t scan) { keys.push_back(Key{0, scan}); }
void push_character(std::deque<Key>& keys, std::uint8_t character) { keys.push_back(Key{character, 0}); }

// The final letter of CSI and SS3 sequences for cursor and function keys; any
// modifier parameters (ESC [ 1 ; 5 A) are ignored, the plain key is meant.
std::uint8_t letter_scan(std::uint8_t letter)
{
    switch (letter) {
    case 'A': return ScanUp;
    case 'B': return ScanDown;
    case 'C': return ScanRight;
    case 'D': return ScanLeft;
    case 'H': return ScanHome;
    case 'F': return ScanEnd;
    case 'P': return ScanF1;
    case 'Q': return ScanF1 + 1;
    case 'R': return ScanF1 + 2;
    case 'S': return ScanF1 + 3;
    case 'Z': return ScanShiftTab;
    default: return 0;
    }
}

// ESC [ n ~, the VT220 editing and function keys (1 and 7 Home, 4 and 8 End for the
// terminals that send those).
std::uint8_t tilde_scan(int number)
{
    switch (number) {
    case 1: case 7: return ScanHome;
    case 2: return ScanInsert;
    case 3: return ScanDelete;
    case 4: case 8: return ScanEnd;
    case 5: return ScanPageUp;
    case 6: return ScanPageDown;
    case 11: case 12: case 13: case 14: case 15:
        return static_cast<std::uint8_t>(ScanF1 + number - 11);
    case 17: case 18: case 19: case 20: case 21:
        return static_cast<std::uint8_t>(ScanF1 + 5 + number - 17);
    default: return 0;
    }
}

// A mouse report's button code: a wheel notch is three arrow keys, anything else
// (buttons, motion) nothing. Shift, Alt and Ctrl (4, 8, 16) are ignored.
void push_wheel(std::deque<Key>& keys, int button)
{
    constexpr int WheelKeys = 3;
    const int plain = button & ~0x1C;
    if (plain != 64 && plain != 65) return;
    for (int i = 0; i < WheelKeys; ++i) push_scan(keys, plain == 64 ? ScanUp : ScanDown);
}

bool is_parameter_byte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool is_final_byte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

} // namespace

void KeyDecoder::feed(std::uint8_t byte, std::deque<Key>& keys)
{
    switch (state_) {
    case State::ground: ground(byte, keys); break;
    case State::escape:
        if (byte == '[') {
            state_ = State::csi;
        } else if (graphics_.expected && !graphics_.done && (byte == '_' || byte == 'P' || byte == ']')) {
            // A terminal string (APC, DCS, OSC) answering the query, up to ST or BEL.
            state_ = State::string;
            string_length_ = 0;
        } else if (byte == 'O') {
            state_ = State::ss3;
        } else {
            // Escape then another key (or Alt with a key): both count.
            push_character(keys, 27);
            state_ = State::ground;
            ground(byte, keys);
        }
        break;
    case State::csi: csi_byte(byte, keys); break;
    case State::ss3: ss3_byte(byte, keys); break;
    case State::utf8: utf8_byte(byte, keys); break;
    case State::mouse: mouse_byte(byte, keys); break;
    case State::string:
        if (byte == Esc) {
            state_ = State::string_escape;
        } else if (byte == 7) {
            end_string();
        } else if (string_length_ < static_cast<int>(string_.size())) {
            string_[static_cast<std::size_t>(string_length_++)] = byte;
        }
        break;
    case State::string_escape:
        end_string();
        if (byte != '\\') feed(byte, keys); // not ST: the string ended, the byte starts afresh
        break;
    }
}

void KeyDecoder::end_string()
{
    state_ = State::ground;
    // Kitty's answer to the query image: "Gi=31;OK".
    const std::string_view text(reinterpret_cast<const char*>(string_.data()), static_cast<std::size_t>(string_length_));
    if (!text.empty() && text[0] == 'G' && text.find(";OK") != std::string_view::npos) graphics_.kitty = true;
}

void KeyDecoder::ground(std::uint8_t byte, std::deque<Key>& keys)
{
    param_length_ = 0;
    overflow_ = false;
    linux_function_ = false;
    if (byte == Esc) {
        state_ = State::escape;
    } else if (byte == 3) {
        keys.push_back(Key{}); // Ctrl-C is the break key
    } else if (byte == 127 || byte == 8) {
        push_character(keys, 8); // Backspace, whichever of the two the terminal sends
    } else if (byte == 0) {
        // Ctrl-Space: a 0 alone would read as the first half of an extended key.
    } else if (byte < 0x80) {
        push_character(keys, byte);
    } else if (typed_bytes_ != nullptr) {
        const int character = (*typed_bytes_)[byte - 0x80];
        if (character > 0) push_character(keys, static_cast<std::uint8_t>(character));
    } else {
        // A byte that cannot start a UTF-8 character is ignored.
        utf8_ = Utf8Decoder{};
        char32_t unused = 0;
        if (utf8_step(utf8_, byte, unused) == Utf8Step::more) state_ = State::utf8;
    }
}

void KeyDecoder::csi_byte(std::uint8_t byte, std::deque<Key>& keys)
{
    if (byte == '[' && param_length_ == 0 && !linux_function_) {
        linux_function_ = true;
    } else if (linux_function_) {
        if (byte >= 'A' && byte <= 'E') push_scan(keys, static_cast<std::uint8_t>(ScanF1 + byte - 'A'));
        state_ = State::ground;
    } else if (is_parameter_byte(byte)) {
        if (param_length_ < static_cast<int>(params_.size()))
            params_[param_length_++] = byte;
        else
            overflow_ = true;
    } else if (is_final_byte(byte)) {
        state_ = State::ground;
        if (!overflow_) dispatch_csi(byte, keys);
    } else {
        // A control byte cuts the sequence off; it counts on its own.
        state_ = State::ground;
        ground(byte, keys);
    }
}

void KeyDecoder::dispatch_csi(std::uint8_t final_byte, std::deque<Key>& keys)
{
    if (final_byte == 'M' && param_length_ == 0) { // X10 mouse report: three raw bytes follow
        mouse_left_ = 3;
        state_ = State::mouse;
        return;
    }
    if (param_length_ > 0 && params_[0] == '<' && final_byte == 'M') { // SGR mouse press
        int button = 0;
        for (int i = 1; i < param_length_ && params_[i] >= '0' && params_[i] <= '9'; ++i)
            button = button * 10 + (params_[i] - '0');
        push_wheel(keys, button);
        return;
    }
    if (graphics_.expected && !graphics_.done && (final_byte == 'c' || final_byte == 't')) {
        take_graphics_answer(final_byte);
        return;
    }
    // Private sequences (a leading < = > ?) are reports, not keys.
    if (param_length_ > 0 && params_[0] >= '<') return;
    if (final_byte == 'R' && report_expected_ && take_cursor_report()) return;
    if (final_byte == '~') {
        int number = 0;
        for (int i = 0; i < param_length_ && params_[i] >= '0' && params_[i] <= '9'; ++i)
            number = number * 10 + (params_[i] - '0');
        if (const std::uint8_t scan = tilde_scan(number)) push_scan(keys, scan);
        return;
    }
    if (const std::uint8_t scan = letter_scan(final_byte)) push_scan(keys, scan);
}

void KeyDecoder::ss3_byte(std::uint8_t byte, std::deque<Key>& keys)
{
    if (is_parameter_byte(byte)) { // old modified forms, ESC O 5 A
        param_length_ = 1;
        return;
    }
    state_ = State::ground;
    if (byte == 'M') {
        push_character(keys, 13); // keypad Enter
    } else if (is_final_byte(byte)) {
        if (const std::uint8_t scan = letter_scan(byte); scan != 0 && byte != 'Z') push_scan(keys, scan);
    } else {
        ground(byte, keys);
    }
}

void KeyDecoder::mouse_byte(std::uint8_t byte, std::deque<Key>& keys)
{
    if (mouse_left_-- == 3) push_wheel(keys, byte - 32);
    if (mouse_left_ == 0) state_ = State::ground;
}

void KeyDecoder::utf8_byte(std::uint8_t byte, std::deque<Key>& keys)
{
    char32_t character = 0;
    switch (utf8_step(utf8_, byte, character)) {
    case Utf8Step::more: return;
    case Utf8Step::character:
        state_ = State::ground;
        if (const int mapped = cp437_from_unicode(character); mapped >= 0)
            push_character(keys, static_cast<std::uint8_t>(mapped));
        return;
    case Utf8Step::refused:
        // The character was cut short or is not UTF-8: dropped, the byte starts afresh.
        state_ = State::ground;
        ground(byte, keys);
        return;
    }
}

void KeyDecoder::idle(int idle_ms, std::deque<Key>& keys)
{
    if (state_ == State::ground || idle_ms < EscapeTimeoutMs) return;
    if (state_ == State::escape) {
        push_character(keys, 27);
    } else if (state_ == State::csi && param_length_ == 0 && !linux_function_) {
        push_character(keys, 27); // Escape and [ typed quickly
        push_character(keys, '[');
    } else if (state_ == State::ss3 && param_length_ == 0) {
        push_character(keys, 27);
        push_character(keys, 'O');
    }
    state_ = State::ground;
    param_length_ = 0;
    overflow_ = false;
    linux_function_ = false;
}

bool KeyDecoder::take_cursor_report()
{
    int numbers[2] = {0, 0};
    int which = 0;
    for (int i = 0; i < param_length_; ++i) {
        const std::uint8_t byte = params_[i];
        if (byte == ';' && which == 0) {
            which = 1;
        } else if (byte >= '0' && byte <= '9' && numbers[which] < 10000) {
            numbers[which] = numbers[which] * 10 + (byte - '0');
        } else {
            return false;
        }
    }
    if (which != 1 || numbers[0] == 0 || numbers[1] == 0) return false;
    reported_row_ = numbers[0];
    reported_column_ = numbers[1];
    report_expected_ = false;
    return true;
}

// The device attributes (? and numbers; 4 is sixel graphics) or the cell size (6, the
// height and the width in pixels).
void KeyDecoder::take_graphics_answer(std::uint8_t final_byte)
{
    std::array<int, 16> numbers{};
    int count = 0;
    int value = 0;
    bool in_number = false;
    for (int i = final_byte == 'c' && param_length_ > 0 && params_[0] == '?' ? 1 : 0; i <= param_length_; ++i) {
        const std::uint8_t byte = i < param_length_ ? params_[static_cast<std::size_t>(i)] : ';';
        if (byte >= '0' && byte <= '9') {
            value = std::min(value * 10 + (byte - '0'), 100000);
            in_number = true;
        } else if (byte == ';') {
            if (in_number && count < static_cast<int>(numbers.size())) numbers[static_cast<std::size_t>(count++)] = value;
            value = 0;
            in_number = false;
        }
    }
    if (final_byte == 't') {
        if (count == 3 && numbers[0] == 6) {
            graphics_.cell_height = numbers[1];
            graphics_.cell_width = numbers[2];
        }
        return;
    }
    for (int k = 1; k < count; ++k) graphics_.sixel = graphics_.sixel || numbers[static_cast<std::size_t>(k)] == 4;
    graphics_.done = true;
}

void KeyDecoder::reset()
{
    const bool expected = report_expected_;
    const int row = reported_row_;
    const int column = reported_column_;
    const GraphicsAnswers graphics = graphics_;
    const std::array<std::int16_t, 128>* typed = typed_bytes_;
    *this = KeyDecoder{};
    graphics_ = graphics;
    typed_bytes_ = typed;
    report_expected_ = expected;
    reported_row_ = row;
    reported_column_ = column;
}

int KeyDecoder::decision_ms() const { return state_ == State::ground ? -1 : EscapeTimeoutMs; }
