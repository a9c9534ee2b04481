#include "window_libraries.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

int SavedStderr = -1;
void (*OnLost)() = nullptr;

void drop_log_line(void*, int, SDL_LogPriority, const char*) {}

// Xlib's handlers, with its display and event records as opaque pointers: the
// program takes nothing from them.
using ErrorHandler = int (*)(void* display, void* event);
using IoErrorHandler = int (*)(void* display);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

int drop_x_error(void*, void*) { return 0; }

// Xlib calls exit() once this returns, and the window's own ending would then talk
// to the dead connection again: it never returns.
int lost_connection(void*)
{
    OnLost();
    _exit(1);
}

} // namespace

void quieten_libraries()
{
    SDL_LogSetOutputFunction(drop_log_line, nullptr);
    if (SavedStderr >= 0) return;
    SavedStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (SavedStderr >= 0 && null_device >= 0) dup2(null_device, STDERR_FILENO);
    if (null_device >= 0) close(null_device);
}

void restore_standard_error()
{
    if (SavedStderr < 0) return;
    dup2(SavedStderr, STDERR_FILENO);
    close(SavedStderr);
    SavedStderr = -1;
}

void take_over_x_errors(void (*on_lost)())
{
    // The instance SDL loaded, if it did; a Wayland window has none.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    OnLost = on_lost;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"))) set(drop_x_error);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(lost_connection);
    dlclose(xlib); // SDL holds it open
}
