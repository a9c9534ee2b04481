// The key bytes read_key returns that the programs test: the character codes of
// Enter, Escape and Backspace, and the PC scan codes that follow the 0 of a key
// without a character (arrows, Page Up/Down, Home, End, Insert, Delete, F1-F10).
#pragma once

#include <cstdint>

constexpr std::uint8_t KeyBackspace = 8;
constexpr std::uint8_t KeyTab = 9;
constexpr std::uint8_t KeyEnter = 13;
constexpr std::uint8_t KeyEscape = 27;
constexpr std::uint8_t KeyBreak = 3;      // read_key's byte for Ctrl-Break
constexpr std::uint8_t KeyRepaint = 12;   // Ctrl-L, where it has no other meaning

constexpr std::uint8_t ScanShiftTab = 15;
constexpr std::uint8_t ScanF1 = 59;       // F1-F10 are 59-68
constexpr std::uint8_t ScanHome = 71;
constexpr std::uint8_t ScanUp = 72;       // "H"
constexpr std::uint8_t ScanPageUp = 73;   // "I"
constexpr std::uint8_t ScanLeft = 75;     // "K"
constexpr std::uint8_t ScanRight = 77;    // "M"
constexpr std::uint8_t ScanEnd = 79;
constexpr std::uint8_t ScanDown = 80;     // "P"
constexpr std::uint8_t ScanPageDown = 81; // "Q"
constexpr std::uint8_t ScanInsert = 82;
constexpr std::uint8_t ScanDelete = 83;
// Not a key: the terminal changed its size, for a program that asks to hear of it
// (ScreenState::ResizeKeys) and draws at any size.
constexpr std::uint8_t ScanResize = 0xFE;
