// One reset for all of the viewer's program-wide state, as at program start: the run's
// answers and ticker, the catalogue with its SAUCE record, the list window, the file
// view, the art view and the ANSI device. The music has its own reset (music/music_reset.h).
#pragma once

void reset_viewer_state();
