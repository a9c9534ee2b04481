// One reset for all of the application's program-wide state: the answers and flags in
// App and the file calls of the application file, as at program start.
#pragma once

void reset_app_state();
