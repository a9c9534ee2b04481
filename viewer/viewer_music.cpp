/*
 * Sets the player up in a fixed order, initialisation, volumes, then play, and drops mod_play's
 * result, so callers never learn whether music started.
 */
#include "viewer_music.h"

#include "mod_player.h"
#include "text_screen.h"

namespace {

constexpr int MixingRateHz = 10000;
constexpr int PlayVolumeSlides = 0;

} // namespace

void start_music(std::string_view file_name, MusicDevice device)
{
    mod_init();
    mod_set_volumes(255, 255, 255, 255);
    (void)mod_play(device, MixingRateHz, PlayVolumeSlides, EndModeLoop, file_name);
    wait_ms(500);
}

void stop_music() { mod_stop(); }
