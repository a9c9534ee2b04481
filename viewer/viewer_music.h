// The viewer's own code around the MOD player: its module started on the device the
// answers chose, with the half-second wait that follows, and stopped at the end.
#pragma once

#include <string_view>

#include "mod_status.h"

// Plays the file looping on the device, then waits 500 ms; a failed start shows
// nothing and the viewer runs on silent.
void start_music(std::string_view file_name, MusicDevice device);
void stop_music();
