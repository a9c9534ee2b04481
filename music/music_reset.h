// The music's program-wide state from end to start: the end of the program's music,
// and one reset of all its state as at program start (nothing plays, the channel
// volumes are full, the audio device is closed, the probe reaches the platform's
// ports again).
#pragma once

// Stops the music, ends the render host and closes the audio output, never waiting
// on a process gone wrong for longer than a fraction of a second. The programs run it
// at their end.
void end_music();
void reset_music_state();
