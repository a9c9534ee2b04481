#include "music_reset.h"

#include "audio_output.h"
#include "mod_player.h"
#include "port_io.h"
#include "render_host.h"

void end_music()
{
    // The host first: killed, it takes its renderer along, and neither the stop nor
    // the audio thread then has a process left to wait for.
    shut_down_render_host();
    mod_stop();
    shut_down_audio();
}

void reset_music_state()
{
    mod_stop();
    mod_set_volumes(255, 255, 255, 255);
    shut_down_audio();
    set_port_io(nullptr);
}
