/*
 * Translates SDL key presses, wheel turns and typed text into keys that carry either a character
 * byte or a scan code, with the other field 0. A press is tried in a fixed order: the break key,
 * keys with a scan code, the keypad, the control characters and last Ctrl with a letter. A press
 * that matches none of them yields no key, so a printable character is queued once, from its text
 * event.
 */
#include "window_keys.h"

#include <string>

#include "cp437.h"
#include "key_codes.h"

namespace {

struct ScanKey {
    SDL_Keycode keycode;
    std::uint8_t scan;
};

// F1 to F10 count up from ScanF1 without a gap, so F10 is ScanF1 + 9.
constexpr ScanKey ScanKeys[] = {
    {SDLK_UP, ScanUp},         {SDLK_DOWN, ScanDown},         {SDLK_LEFT, ScanLeft}, {SDLK_RIGHT, ScanRight},
    {SDLK_PAGEUP, ScanPageUp}, {SDLK_PAGEDOWN, ScanPageDown}, {SDLK_HOME, ScanHome}, {SDLK_END, ScanEnd},
    {SDLK_INSERT, ScanInsert}, {SDLK_DELETE, ScanDelete},     {SDLK_F1, ScanF1},     {SDLK_F2, ScanF1 + 1},
    {SDLK_F3, ScanF1 + 2},     {SDLK_F4, ScanF1 + 3},         {SDLK_F5, ScanF1 + 4}, {SDLK_F6, ScanF1 + 5},
    {SDLK_F7, ScanF1 + 6},     {SDLK_F8, ScanF1 + 7},         {SDLK_F9, ScanF1 + 8}, {SDLK_F10, ScanF1 + 9},
};

// The keypad's second meaning, while Num Lock is off (with it on they type digits).
constexpr ScanKey KeypadKeys[] = {
    {SDLK_KP_8, ScanUp},     {SDLK_KP_2, ScanDown},        {SDLK_KP_4, ScanLeft}, {SDLK_KP_6, ScanRight},
    {SDLK_KP_9, ScanPageUp}, {SDLK_KP_3, ScanPageDown},    {SDLK_KP_7, ScanHome}, {SDLK_KP_1, ScanEnd},
    {SDLK_KP_0, ScanInsert}, {SDLK_KP_PERIOD, ScanDelete},
};

KeyEvent scan_key(std::uint8_t scan, Key& key)
{
    key = Key{0, scan};
    return KeyEvent::key;
}

KeyEvent character_key(std::uint8_t character, Key& key)
{
    key = Key{character, 0};
    return KeyEvent::key;
}

} // namespace

KeyEvent key_from_key_press(SDL_Keycode keycode, Uint16 modifiers, Key& key)
{
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    // This has to come before the Ctrl and letter rule, which would turn Ctrl-C into character 3.
    // The key is left unset.
    if (ctrl && (keycode == SDLK_c || keycode == SDLK_PAUSE)) return KeyEvent::break_key;
    for (const ScanKey& entry : ScanKeys)
        if (entry.keycode == keycode) return scan_key(entry.scan, key);
    // With Num Lock on, the keypad digits match nothing below either, and arrive as text.
    if ((modifiers & KMOD_NUM) == 0)
        for (const ScanKey& entry : KeypadKeys)
            if (entry.keycode == keycode) return scan_key(entry.scan, key);
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return character_key(KeyEnter, key);
    case SDLK_ESCAPE: return character_key(KeyEscape, key);
    case SDLK_BACKSPACE: return character_key(KeyBackspace, key);
    case SDLK_TAB: return shift ? scan_key(ScanShiftTab, key) : character_key(KeyTab, key);
    default: break;
    }
    // Ctrl and a letter gives no text; a terminal sends the letter's control code.
    if (ctrl && keycode >= SDLK_a && keycode <= SDLK_z)
        return character_key(static_cast<std::uint8_t>(keycode - SDLK_a + 1), key);
    return KeyEvent::none;
}

void keys_from_wheel(int notches, std::deque<Key>& keys)
{
    constexpr int KeysPerNotch = 3;
    const std::uint8_t scan = notches > 0 ? ScanUp : ScanDown;
    // Two notches towards the user (-2) queue six Down keys; 0 queues nothing, whichever scan code
    // was picked.
    for (int i = 0; i < KeysPerNotch * (notches > 0 ? notches : -notches); ++i) keys.push_back(Key{0, scan});
}

void keys_from_text(std::string_view text, std::deque<Key>& keys)
{
    const std::string bytes(text);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const int mapped = cp437_from_unicode(next_utf8(bytes, pos));
        // A result of 0 is dropped as well, since a key of 0 and 0 would hold neither a character
        // nor a scan code.
        if (mapped > 0) keys.push_back(Key{static_cast<std::uint8_t>(mapped), 0});
    }
}
