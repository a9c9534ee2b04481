// One reset for all of the application's program-wide state: the answers and flags in
// App, the file calls of the application file and the music start, as at program start.
#pragma once

void reset_app_state();
