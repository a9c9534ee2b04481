/*
 * Stops playback first, then restores the music's defaults.
 */
#include "music_reset.h"

#include "audio_output.h"
#include "mod_player.h"
#include "music_start.h"
#include "port_io.h"

void reset_music_state()
{
    mod_stop();
    // After mod_stop this only stores the volumes, sending nothing.
    mod_set_volumes(255, 255, 255, 255);
    shut_down_audio();
    set_port_io(nullptr);
    MusicStart = MusicStartState{};
}
