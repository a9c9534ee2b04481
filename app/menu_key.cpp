#include "menu_key.h"

#include <cstdint>

#include "app_state.h"
#include "key_codes.h"
#include "text_screen.h"

void read_menu_key()
{
    App.KeyFlags = KeyFlagSet{};
    const std::uint8_t key = read_key();
    App.LastKey.clear();
    App.LastKey.append(key);
    // The byte alone is compared: a typed capital H, P, K or M is the same byte as
    // the second half of an arrow key and sets the same flag.
    switch (key) {
    case KeyEscape: App.KeyFlags.escape = 1; break;
    case KeyEnter: App.KeyFlags.enter = 1; break;
    case ScanUp: App.KeyFlags.up = 1; break;
    case ScanDown: App.KeyFlags.down = 1; break;
    case ScanLeft: App.KeyFlags.left = 1; break;
    case ScanRight: App.KeyFlags.right = 1; break;
    default: break;
    }
}
