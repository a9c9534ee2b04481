// What the window tests ask of the X server that xdotool does not do, for a server
// without a window manager:
//   x_tool close WINDOW_ID   asks the window to close as its close button does (a
//                            WM_DELETE_WINDOW message)
//   x_tool map KEYSYM...     puts the keysyms on spare keycodes for good, so that
//                            xdotool types them without remapping a key for each
//                            one (a remap that a client may read too late)
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int close_window(Display* display, const char* id)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::strtoul(id, nullptr, 0));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    return 0;
}

int map_keysyms(Display* display, int count, char** names)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_code);
    int code = last;
    for (int i = 0; i < count; ++i) {
        const KeySym wanted = XStringToKeysym(names[i]);
        if (wanted == NoSymbol) {
            std::fprintf(stderr, "x_tool: no keysym %s\n", names[i]);
            return 1;
        }
        // The highest keycode without a symbol.
        while (code >= first && map[(code - first) * per_code] != NoSymbol) --code;
        if (code < first) {
            std::fprintf(stderr, "x_tool: no spare keycode\n");
            return 1;
        }
        KeySym symbols[] = {wanted, wanted};
        XChangeKeyboardMapping(display, code, 2, symbols, 1);
        map[(code - first) * per_code] = wanted;
    }
    XFree(map);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool map = argc >= 3 && std::strcmp(argv[1], "map") == 0;
    if (!close && !map) {
        std::fprintf(stderr, "usage: x_tool close WINDOW_ID | x_tool map KEYSYM...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_tool: no display\n");
        return 1;
    }
    const int status = close ? close_window(display, argv[2]) : map_keysyms(display, argc - 2, argv + 2);
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
