// SDL's keyboard events as the key bytes the terminal console delivers: keys without
// a character as 0 and their PC scan code, Enter, Escape, Backspace and Tab as their
// control codes, Ctrl and a letter as that letter's control code, and typed text as
// code page 437 bytes, the wheel (where the screen asks for it) as arrow keys. Ctrl-C
// (and Ctrl-Break) is the break key.
#pragma once

#include <SDL_keycode.h>
#include <deque>
#include <string_view>

#include "console.h"

enum class KeyEvent { none, key, break_key };

// A key press (repeats included). Printable characters are not keys here: they come
// as text input.
KeyEvent key_from_key_press(SDL_Keycode keycode, Uint16 modifiers, Key& key);

// Turns of the mouse wheel (positive away from the user), as a terminal reports
// them: three Up keys a notch away, three Down keys a notch towards.
void keys_from_wheel(int notches, std::deque<Key>& keys);

// Typed text (UTF-8): each character that code page 437 holds, in order; the rest
// are dropped.
void keys_from_text(std::string_view text, std::deque<Key>& keys);
