// Program-wide state of the application shared by the menu and the field editor.
#pragma once

#include <cstdint>

#include "short_text.h"

// One-shot key flags, set by the key reader at most one per key byte.
struct KeyFlagSet {
    std::uint8_t escape = 0;
    std::uint8_t enter = 0;
    std::uint8_t up = 0;
    std::uint8_t down = 0;
    std::uint8_t left = 0;
    std::uint8_t right = 0;
};

struct AppState {
    KeyFlagSet KeyFlags{};
    ShortText LastKey{};   // the last key byte read, as a one-character text
    int MenuIndex = 0;     // highlighted menu item 0-4, kept across forms
};

inline AppState App{};
