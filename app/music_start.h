// The application's own code around the MOD player: the Sound Blaster probe, then the
// start of the first "*.MOD" of the current directory, a failed start reported with
// a status line on the text screen.
#pragma once

#include <cstdint>
#include <string>

#include "mod_status.h"
#include "short_text.h"

// The application's music start; every item starts at zero or empty.
struct MusicStartState {
    MusicDevice Device = PcSpeaker;
    ModStatus Status = ModPlaying;
    ShortText ModuleName{};
    std::uint16_t ProbePort = 0; // the base port under test
};

inline MusicStartState MusicStart{};

bool probe_sound_blaster_port(std::uint16_t port);
bool detect_sound_blaster();
// The module the application plays: the first "*.MOD" file of the current directory
// in the directory search's order; empty when there is none.
std::string first_module_name();
void start_app_music();
