// The libraries under the window kept to themselves: SDL's log, Xlib's error
// reports and whatever else they print (Wayland's, Mesa's) never reach standard error,
// which the window's own short messages use; and a lost connection to the X server
// ends the program at once, never inside Xlib's own exit.
#pragma once

// Standard error onto /dev/null (kept aside for the program's own messages) and SDL's
// log dropped, before SDL's video starts.
void quieten_libraries();
// Standard error back where it was, for a message of the program's own.
void restore_standard_error();
// Once SDL has loaded Xlib (its x11 driver): protocol errors are dropped (SDL checks the
// calls that may fail) and a lost connection calls on_lost, which must not return.
void take_over_x_errors(void (*on_lost)());
