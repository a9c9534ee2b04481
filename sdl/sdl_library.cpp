// SDL2 loaded when the program first calls it, not when the program starts: the art
// view, --png and the text outputs need neither sound nor a window, and loading SDL2
// with the libraries it needs costs milliseconds of every start. Each SDL function the
// programs call is defined here with SDL's own declaration (so a wrong signature does
// not compile) and passes its call on to the library, opened at the first call. Without
// the library, initialising a subsystem fails and SDL_GetError says why; no other call
// is made before one has succeeded.
#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace {

// The handle lives in a function-local static, so dlopen runs once, even if two threads make the
// first call together, and a failure is remembered too: once null, it stays null without another
// try. Nothing closes the handle, which keeps the addresses that real() stores valid for the rest
// of the run.
void* library()
{
    // RTLD_NOW resolves the library's symbols while it is opened, so an unresolved one makes the
    // open fail here, where it can be reported, and not in the middle of a later call. RTLD_LOCAL
    // keeps its names out of the global scope, where they would meet the functions of the same
    // names defined below.
    static void* const handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The library's own function of that name, looked up once per function; null when
// the library cannot be loaded. Defined's type is that of the function SDL declares.
template <auto Defined>
auto real(const char* name)
{
    using Function = decltype(Defined);
    // The static belongs to one instantiation, and the template takes the function itself, not
    // just its type, so each function has its own. SDL_PumpEvents and SDL_StartTextInput have the
    // same type; keyed by type they would share whichever address was found first. The name is
    // read at the first call only and must be that of Defined. The lookup goes through the
    // library's handle, as a search of the whole program could find the wrapper itself and call it
    // without end.
    static const auto found = reinterpret_cast<Function>(library() != nullptr ? dlsym(library(), name) : nullptr);
    return found;
}

// Args are deduced from the wrapper's own parameters, which already have SDL's declared types, so
// passing them by value changes nothing. Pointers go through as they are, and what they point to
// stays the caller's.
template <auto Defined, typename... Args>
auto call(const char* name, Args... args)
{
    const auto function = real<Defined>(name);
    using Result = decltype(function(args...));
    // Result() is 0, a null pointer or SDL_FALSE, and for a void function simply nothing. In SDL
    // an int result of 0 often means success, so this value cannot report a missing library; that
    // is why SDL_InitSubSystem and SDL_GetError look for their function first.
    if (function == nullptr) return Result();
    return function(args...);
}

} // namespace

// Like the other definitions here, it takes its C linkage from the declaration in SDL.h, so calls
// from other source files link to it.
int SDL_InitSubSystem(Uint32 flags)
{
    // Without this test call() would return 0, which callers read as success. SDL reports failure
    // as a negative number.
    if (real<&SDL_InitSubSystem>("SDL_InitSubSystem") == nullptr) return -1;
    return call<&SDL_InitSubSystem>("SDL_InitSubSystem", flags);
}

// Has two sources: the loader's message while the library's function cannot be found, and
// otherwise SDL's own error text.
const char* SDL_GetError(void)
{
    if (real<&SDL_GetError>("SDL_GetError") == nullptr) {
        // Built once and kept, because the caller gets a bare pointer that must stay valid after
        // the return, and because dlerror gives a message only once: a second reading would find
        // null and lose the reason.
        static const std::string reason = [] {
            // The real() above has already tried the library by now, so a failed dlopen or dlsym
            // has left its message. If another reader took it first, this is null and the text
            // stops after the general part.
            const char* why = dlerror();
            return std::string("SDL2 cannot be loaded") + (why != nullptr ? std::string(": ") + why : "");
        }();
        return reason.c_str();
    }
    return call<&SDL_GetError>("SDL_GetError");
}

// clang-format off
// Initialisation, hints and the log
void SDL_QuitSubSystem(Uint32 flags) { call<&SDL_QuitSubSystem>("SDL_QuitSubSystem", flags); }
SDL_bool SDL_SetHint(const char* name, const char* value) { return call<&SDL_SetHint>("SDL_SetHint", name, value); }
// The library keeps both pointers and calls back later, so userdata must stay valid as long as the
// callback is set.
void SDL_LogSetOutputFunction(SDL_LogOutputFunction callback, void* userdata) { call<&SDL_LogSetOutputFunction>("SDL_LogSetOutputFunction", callback, userdata); }

// Audio
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowed_changes) { return call<&SDL_OpenAudioDevice>("SDL_OpenAudioDevice", device, iscapture, desired, obtained, allowed_changes); }
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) { call<&SDL_CloseAudioDevice>("SDL_CloseAudioDevice", dev); }
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) { call<&SDL_PauseAudioDevice>("SDL_PauseAudioDevice", dev, pause_on); }
// Holds off the device's audio callback until SDL_UnlockAudioDevice, so data shared with the
// callback can be changed between the two; each lock needs its unlock.
void SDL_LockAudioDevice(SDL_AudioDeviceID dev) { call<&SDL_LockAudioDevice>("SDL_LockAudioDevice", dev); }
void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev) { call<&SDL_UnlockAudioDevice>("SDL_UnlockAudioDevice", dev); }

// Events
void SDL_PumpEvents(void) { call<&SDL_PumpEvents>("SDL_PumpEvents"); }
// Without the library the result is 0, which a polling loop reads as an empty queue, so it ends.
int SDL_PollEvent(SDL_Event* event) { return call<&SDL_PollEvent>("SDL_PollEvent", event); }
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) { return call<&SDL_WaitEventTimeout>("SDL_WaitEventTimeout", event, timeout); }
int SDL_PeepEvents(SDL_Event* events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType) { return call<&SDL_PeepEvents>("SDL_PeepEvents", events, numevents, action, minType, maxType); }
void SDL_FlushEvents(Uint32 minType, Uint32 maxType) { call<&SDL_FlushEvents>("SDL_FlushEvents", minType, maxType); }
void SDL_SetEventFilter(SDL_EventFilter filter, void* userdata) { call<&SDL_SetEventFilter>("SDL_SetEventFilter", filter, userdata); }
void SDL_StartTextInput(void) { call<&SDL_StartTextInput>("SDL_StartTextInput"); }

// Displays and windows
int SDL_GetNumVideoDisplays(void) { return call<&SDL_GetNumVideoDisplays>("SDL_GetNumVideoDisplays"); }
int SDL_GetDisplayBounds(int displayIndex, SDL_Rect* rect) { return call<&SDL_GetDisplayBounds>("SDL_GetDisplayBounds", displayIndex, rect); }
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) { return call<&SDL_GetDisplayUsableBounds>("SDL_GetDisplayUsableBounds", displayIndex, rect); }
void SDL_UnionRect(const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result) { call<&SDL_UnionRect>("SDL_UnionRect", A, B, result); }
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) { return call<&SDL_CreateWindow>("SDL_CreateWindow", title, x, y, w, h, flags); }
void SDL_DestroyWindow(SDL_Window* window) { call<&SDL_DestroyWindow>("SDL_DestroyWindow", window); }
Uint32 SDL_GetWindowFlags(SDL_Window* window) { return call<&SDL_GetWindowFlags>("SDL_GetWindowFlags", window); }
int SDL_GetWindowDisplayMode(SDL_Window* window, SDL_DisplayMode* mode) { return call<&SDL_GetWindowDisplayMode>("SDL_GetWindowDisplayMode", window, mode); }
void SDL_SetWindowTitle(SDL_Window* window, const char* title) { call<&SDL_SetWindowTitle>("SDL_SetWindowTitle", window, title); }
void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) { call<&SDL_SetWindowIcon>("SDL_SetWindowIcon", window, icon); }
void SDL_SetWindowSize(SDL_Window* window, int w, int h) { call<&SDL_SetWindowSize>("SDL_SetWindowSize", window, w, h); }
void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) { call<&SDL_SetWindowMinimumSize>("SDL_SetWindowMinimumSize", window, min_w, min_h); }
void SDL_SetWindowMaximumSize(SDL_Window* window, int max_w, int max_h) { call<&SDL_SetWindowMaximumSize>("SDL_SetWindowMaximumSize", window, max_w, max_h); }
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) { return call<&SDL_SetWindowFullscreen>("SDL_SetWindowFullscreen", window, flags); }
// The surface uses the caller's pixels without copying them: they must outlive it, and
// SDL_FreeSurface does not free them.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch, Uint32 format) { return call<&SDL_CreateRGBSurfaceWithFormatFrom>("SDL_CreateRGBSurfaceWithFormatFrom", pixels, width, height, depth, pitch, format); }
void SDL_FreeSurface(SDL_Surface* surface) { call<&SDL_FreeSurface>("SDL_FreeSurface", surface); }

// Rendering
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) { return call<&SDL_CreateRenderer>("SDL_CreateRenderer", window, index, flags); }
void SDL_DestroyRenderer(SDL_Renderer* renderer) { call<&SDL_DestroyRenderer>("SDL_DestroyRenderer", renderer); }
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) { return call<&SDL_GetRendererOutputSize>("SDL_GetRendererOutputSize", renderer, w, h); }
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) { return call<&SDL_CreateTexture>("SDL_CreateTexture", renderer, format, access, w, h); }
void SDL_DestroyTexture(SDL_Texture* texture) { call<&SDL_DestroyTexture>("SDL_DestroyTexture", texture); }
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) { return call<&SDL_UpdateTexture>("SDL_UpdateTexture", texture, rect, pixels, pitch); }
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) { return call<&SDL_SetRenderDrawColor>("SDL_SetRenderDrawColor", renderer, r, g, b, a); }
int SDL_RenderClear(SDL_Renderer* renderer) { return call<&SDL_RenderClear>("SDL_RenderClear", renderer); }
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect) { return call<&SDL_RenderCopy>("SDL_RenderCopy", renderer, texture, srcrect, dstrect); }
void SDL_RenderPresent(SDL_Renderer* renderer) { call<&SDL_RenderPresent>("SDL_RenderPresent", renderer); }
// clang-format on
