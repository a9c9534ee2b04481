// Program-wide state of the application: the key flags shared by the menu and the
// field editor, the field being typed, and the answers that become the application
// file. Everything starts at zero or empty and lasts for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "short_text.h"
#include "text_screen.h"

// One-shot key flags, set by the key reader at most one per key byte.
struct KeyFlagSet {
    std::uint8_t escape = 0;
    std::uint8_t enter = 0;
    std::uint8_t up = 0;
    std::uint8_t down = 0;
    std::uint8_t left = 0;
    std::uint8_t right = 0;
};

constexpr int AnswerSlots = 66;

// The closing line of every application file.
constexpr std::string_view TerminatorLine = "-Zol- 1995 Application";

struct AppState {
    // The opening: the registers as found at start, target of every fade; the story
    // and the band and repaint line that reveal it.
    Palette SavedPalette{};
    std::array<ShortText, 15> StoryLines{};
    int SweepColumn = 0;
    int SweepDirection = 0;   // 0 rightwards, 1 leftwards
    int RepaintLine = 0;
    int RepaintDirection = 0; // 0 downwards, 1 upwards

    KeyFlagSet KeyFlags{};
    ShortText LastKey{};   // the last key byte read, as a one-character text
    int MenuIndex = 0;     // highlighted menu item 0-4, kept across forms

    // The field edit_field works on: its first cell, its width and the text typed.
    int FieldColumn = 0;
    int FieldRow = 0;
    int FieldWidth = 0;
    ShortText FieldText{};

    // Slot n becomes line n of the application file; slot 0 is never used. Kept
    // across forms: a later form overwrites only the slots up to its terminator.
    std::array<ShortText, AnswerSlots> AnswerLines{};
    ShortText FormKind{};  // "MUZ", "ART", "CODE" or "LIT" after a form
};

inline AppState App{};
