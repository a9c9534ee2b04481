// PCBoard and Avatar/0 files, the colour codes of two BBS packages, as layers over the
// ANSI loader: each code is translated into the ANSI text that does the same, and the
// ANSI escape sequences such files carry as well pass through untouched.
//
//   PCBoard   @Xbf  attribute: background b (its bit 3 blink, or a bright background
//                   with iCE colours) and foreground f, in hexadecimal
//             @CLS@ clears the page and homes the cursor
//             @POS:n@ moves the cursor to column n of its row
//   Avatar/0  ^L          clears the page, homes the cursor; attribute 3
//             ^Y c n      the glyph c, n times
//             ^V^A a      attribute a (blink off)      ^V^B  blink on
//             ^V^C ^V^D ^V^E ^V^F  up, down, left, right
//             ^V^G        clears to the end of the row
//             ^V^H r c    the cursor to row r, column c
// Any other @ or ^V is text.
#pragma once

#include <span>
#include <string>

#include "art_loading.h"

bool take_pcboard_art(ArtLoad& load, std::span<const std::uint8_t> chunk);
bool take_avatar_art(ArtLoad& load, std::span<const std::uint8_t> chunk);
// A code the file ends inside is text.
void finish_bbs_art(ArtLoad& load);

// The translations themselves, a chunk at a time: the text that does what the chunk's
// codes do, codes cut by the chunk's end held in `pending` for the next.
void translate_pcboard(std::span<const std::uint8_t> chunk, std::string& pending, std::string& out);
void translate_avatar(std::span<const std::uint8_t> chunk, std::string& pending, std::string& out);
