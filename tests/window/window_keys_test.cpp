// The window's keys: X key presses give the terminal console's keys, the wheel scrolls
// three rows a notch, and typed text becomes code page 437.
#include <gtest/gtest.h>

#include "window_keys.h"

namespace {

// The window's key presses give the bytes the terminal console gives for the same
// keys; printable keys give nothing here (they come as text).
TEST(WindowKeys, KeyPressesGiveTheTerminalConsolesKeys)
{
    struct Case {
        SDL_Keycode keycode;
        Uint16 modifiers;
        KeyEvent event;
        std::uint8_t character, scan;
    };
    const Case cases[] = {
        {SDLK_UP, KMOD_NONE, KeyEvent::key, 0, 72},       {SDLK_DOWN, KMOD_NONE, KeyEvent::key, 0, 80},
        {SDLK_LEFT, KMOD_SHIFT, KeyEvent::key, 0, 75},    {SDLK_RIGHT, KMOD_NONE, KeyEvent::key, 0, 77},
        {SDLK_PAGEUP, KMOD_NONE, KeyEvent::key, 0, 73},   {SDLK_PAGEDOWN, KMOD_NONE, KeyEvent::key, 0, 81},
        {SDLK_HOME, KMOD_NONE, KeyEvent::key, 0, 71},     {SDLK_END, KMOD_NONE, KeyEvent::key, 0, 79},
        {SDLK_INSERT, KMOD_NONE, KeyEvent::key, 0, 82},   {SDLK_DELETE, KMOD_NONE, KeyEvent::key, 0, 83},
        {SDLK_F1, KMOD_NONE, KeyEvent::key, 0, 59},       {SDLK_F10, KMOD_NONE, KeyEvent::key, 0, 68},
        {SDLK_F11, KMOD_NONE, KeyEvent::none, 0, 0},      {SDLK_RETURN, KMOD_NONE, KeyEvent::key, 13, 0},
        {SDLK_KP_ENTER, KMOD_NONE, KeyEvent::key, 13, 0}, {SDLK_ESCAPE, KMOD_NONE, KeyEvent::key, 27, 0},
        {SDLK_BACKSPACE, KMOD_NONE, KeyEvent::key, 8, 0}, {SDLK_TAB, KMOD_NONE, KeyEvent::key, 9, 0},
        {SDLK_TAB, KMOD_LSHIFT, KeyEvent::key, 0, 15},    {SDLK_KP_8, KMOD_NONE, KeyEvent::key, 0, 72},
        {SDLK_KP_3, KMOD_NONE, KeyEvent::key, 0, 81},     {SDLK_KP_PERIOD, KMOD_NONE, KeyEvent::key, 0, 83},
        {SDLK_KP_8, KMOD_NUM, KeyEvent::none, 0, 0}, // Num Lock: the digit comes as text
        {SDLK_a, KMOD_NONE, KeyEvent::none, 0, 0},        {SDLK_SPACE, KMOD_NONE, KeyEvent::none, 0, 0},
        {SDLK_a, KMOD_LCTRL, KeyEvent::key, 1, 0},        {SDLK_z, KMOD_RCTRL, KeyEvent::key, 26, 0},
        {SDLK_c, KMOD_LCTRL, KeyEvent::break_key, 0, 0},  {SDLK_PAUSE, KMOD_RCTRL, KeyEvent::break_key, 0, 0},
        {SDLK_c, KMOD_NONE, KeyEvent::none, 0, 0},        {SDLK_PAUSE, KMOD_NONE, KeyEvent::none, 0, 0},
        {SDLK_LSHIFT, KMOD_LSHIFT, KeyEvent::none, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keycode " << c.keycode << " modifiers " << c.modifiers);
        Key key{99, 99};
        EXPECT_EQ(key_from_key_press(c.keycode, c.modifiers, key), c.event);
        if (c.event != KeyEvent::key) continue;
        EXPECT_EQ(key.character, c.character);
        EXPECT_EQ(key.scan, c.scan);
    }
}

// A wheel notch is three arrow keys, as terminals report it.
TEST(WindowKeys, TheWheelScrollsThreeRowsANotch)
{
    std::deque<Key> keys;
    keys_from_wheel(1, keys);
    keys_from_wheel(-2, keys);
    keys_from_wheel(0, keys);
    ASSERT_EQ(keys.size(), 9u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].character, 0);
        EXPECT_EQ(keys[i].scan, i < 3 ? 72 : 80);
    }
}

// Typed text becomes code page 437 bytes, character by character; what the code page
// lacks is dropped.
TEST(WindowKeys, TextBecomesCodePage437)
{
    std::deque<Key> keys;
    keys_from_text("a Z~\xc3\xa9\xc3\x9f\xe2\x82\xac\xe2\x96\x92", keys); // "a Z~éß€▒"
    std::string bytes;
    for (const Key& key : keys) {
        EXPECT_EQ(key.scan, 0);
        bytes += static_cast<char>(key.character);
    }
    EXPECT_EQ(bytes, "a Z~\x82\xe1\xb1");
}

} // namespace
