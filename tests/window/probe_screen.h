// The window tests' own screen, run by the probe on the window console and by the
// reference renderer on the memory console: every glyph in every colour, plain and
// blinking, the cursor shown, and keys that change the colour registers.
//   f  the registers of the application's fade out half-way (step 10 of 20)
//   b  all registers black
//   r  the registers as they started
//   q  the end (status 0)
// Every key byte read is handed to the callback first.
#pragma once

#include <cstdint>

void run_probe_screen(void (*on_key)(std::uint8_t key));
