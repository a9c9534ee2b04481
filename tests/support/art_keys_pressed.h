// Keys for the art view's tests, acted on as its key loop does and the view drawn
// after them: "\0" and a scan code is an extended key; an Escape with more keys after
// it in the string came with them (ESC ( as one sequence), one at the end alone.
#pragma once

#include <cstdint>
#include <string>

#include "art_view.h"

// False when a key left the view (the keys after it are not acted on).
inline bool press_art_keys(const std::string& keys)
{
    bool stays = true;
    for (std::size_t i = 0; i < keys.size() && stays; ++i) {
        if (keys[i] == '\0') {
            stays = act_on_art_key(0, static_cast<std::uint8_t>(keys[++i]));
        } else {
            const bool together = keys[i] == '\x1b' && i + 1 < keys.size();
            stays = act_on_art_key(static_cast<std::uint8_t>(keys[i]), 0, together);
        }
    }
    draw_art_view();
    return stays;
}
