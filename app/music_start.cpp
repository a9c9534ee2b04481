#include "music_start.h"

#include "directory_search.h"
#include "mod_player.h"
#include "text_screen.h"

namespace {

constexpr int MixingRateHz = 10000;
constexpr int PlayVolumeSlides = 0;
constexpr std::string_view ModulePattern = "*.MOD";

void write_status_line(ModStatus status)
{
    switch (status) {
    case ModNotAModule: write_line("Not A Mod"); break;
    case ModAlreadyPlaying: write_line("Already Playing"); break;
    case ModNoMemory: write_line("Insufficient Memory"); break;
    default: break;
    }
}

} // namespace

std::string first_module_name()
{
    DirectorySearch search = start_directory_search(ModulePattern);
    std::string_view found;
    find_next(search, found);
    return std::string(found);
}

void start_app_music()
{
    // Three probes: the first only wakes the card; a card counts when the second and
    // the third both find it.
    detect_sound_blaster();
    if (detect_sound_blaster()) MusicStart.Device = SoundBlaster;
    if (!detect_sound_blaster()) MusicStart.Device = PcSpeaker;
    mod_init();
    // The search's name is taken whether or not it found anything: empty then.
    MusicStart.ModuleName.assign(first_module_name());
    mod_init();
    mod_set_volumes(255, 255, 255, 255);
    MusicStart.Status =
        mod_play(MusicStart.Device, MixingRateHz, PlayVolumeSlides, EndModeLoop, MusicStart.ModuleName.view());
    write_status_line(MusicStart.Status);
}
