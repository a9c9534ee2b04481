// The keys tests type, as the bytes read_key gives for them: one byte for a key with a
// character, a 0 and the scan code for a key without one (arrows, Page Up/Down, Home, End).
#pragma once

#include <cstdint>
#include <string>

#include "key_codes.h"

namespace Keys {

inline std::string extended(std::uint8_t scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

inline const std::string Up = extended(ScanUp);
inline const std::string Down = extended(ScanDown);
inline const std::string Left = extended(ScanLeft);
inline const std::string Right = extended(ScanRight);
inline const std::string PageUp = extended(ScanPageUp);
inline const std::string PageDown = extended(ScanPageDown);
inline const std::string Home = extended(ScanHome);
inline const std::string End = extended(ScanEnd);
inline const std::string Enter(1, static_cast<char>(KeyEnter));
inline const std::string Escape(1, static_cast<char>(KeyEscape));
inline const std::string Backspace(1, static_cast<char>(KeyBackspace));

} // namespace Keys
