// A trial run of a loaded module before it is played for real. libxmp can crash on a
// hostile module while it plays it (a write through a null pointer has been seen), and
// playback runs on the audio thread, where a crash would end the program. The trial
// plays the module through once, in a child process, and a module that crashes or
// hangs the child is refused like any file that is not a module.
#pragma once

#include <xmp.h>

// True when the child played the prepared, not yet started module through (up to its
// second pass, or a long time of music) with the rate, format and interpolation that
// the real playback will use; also true when no child can be started at all.
bool module_plays_through(xmp_context context, int rate_hz, int format, int interpolation);
