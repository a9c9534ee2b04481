// The render host: a small process forked from the program while it still has one
// thread (before SDL starts its audio threads), which forks a module renderer for each
// module played and ends it again. It never touches the terminal: its standard files
// are /dev/null, it has a session of its own and default signal handlers, and it dies
// with the program (PR_SET_PDEATHSIG, and the end of its socket).
#pragma once

#include <cstdint>
#include <span>

#include "module_renderer.h"

// Forks the host when none runs; false when it cannot be started.
bool start_render_host();
// Starts a renderer for the module; returns the player's end of its render stream, or
// -1 when no renderer can be started. Any renderer still running is ended first.
int start_renderer(const RenderRequest& request, std::span<const std::uint8_t> module);
// Ends the running renderer, if any, and returns once it has been reaped.
void stop_renderer();
// Ends the host and its renderer and reaps the host (at program end).
void shut_down_render_host();
