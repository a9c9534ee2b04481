// The render host: a small process forked from the program while it still has one
// thread (the programs start it before a console or SDL starts threads of its own),
// which forks a module renderer for each module played and ends it again. It never
// touches the terminal: its standard files are /dev/null, it has a session of its own
// and default signal handlers, and it dies with the program (PR_SET_PDEATHSIG). The
// program never waits on it without a bound: a host gone wrong is killed.
#pragma once

#include <cstdint>
#include <span>

#include "module_renderer.h"

// Forks the host when none runs; false when it cannot be started.
bool start_render_host();
// Starts a renderer for the module; returns the player's end of its render stream, or
// -1 when no renderer can be started. Any renderer still running is ended first.
int start_renderer(const RenderRequest& request, std::span<const std::uint8_t> module);
// Ends the running renderer, if any, and returns once it has been reaped; a host that
// does not answer within a fraction of a second is shut down instead.
void stop_renderer();
// Kills the host (its renderer dies with it) and reaps it, waiting a fraction of a
// second at most.
void shut_down_render_host();
