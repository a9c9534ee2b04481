// One reset for all of the music's program-wide state, as at program start: nothing
// plays, the channel volumes are full, the audio device is closed, the probe reaches
// the platform's ports again and the application's music start is empty.
#pragma once

void reset_music_state();
