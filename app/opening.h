// The two ends of a run: the opening before the menu (title card, curtain, story,
// closing card, logo) and the exit banner after it.
#pragma once

// The story sweep's wait per pass. On a PC text screen the band moved at the speed
// of drawing its 45 cells and one line; a terminal takes no time for that, so each
// pass waits this long to keep the band visible (80 columns in 1.2 s).
constexpr int StoryPassWaitMs = 15;

// Starts the music, saves the palette and plays everything up to the menu screen,
// which it leaves drawn with red on black as the current attribute.
void play_opening();
// One pass of the story sweep: the band moves a column, the repaint line a line.
void story_pass();
// Fades to the two-line banner, shows the cursor and stops the music.
void exit_screen();
