/*
 * Overwrites three program-wide objects with default-built ones, so create_new is create_new_file
 * again.
 */
#include "app_reset.h"

#include "app_state.h"
#include "application_file.h"
#include "music_start.h"

void reset_app_state()
{
    App = AppState{};
    ApplicationFiles = ApplicationFileCalls{};
    MusicStart = MusicStartState{};
}
