/*
 * Assigns freshly built values over both globals, so each member returns to its default
 * initializer; that clears a set escape flag and points create_new back at create_new_file.
 */
#include "app_reset.h"

#include "app_state.h"
#include "application_file.h"

void reset_app_state()
{
    App = AppState{};
    ApplicationFiles = ApplicationFileCalls{};
}
