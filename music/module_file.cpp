/*
 * Reads a module file into memory, loads such bytes into a libxmp context, and then edits the
 * loaded module to suit the playback arguments. Reading needs no context, so it can run in a
 * different process from the other two steps. Preparing comes after a successful load, since it
 * changes the tracks and restart position that libxmp holds. Failures come back as a ModStatus,
 * where ModPlaying means only that the step succeeded.
 */
#include "module_file.h"

#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "directory_search.h"
#include "file_status.h"
#include "regular_file.h"

namespace {

// Protracker effects that slide the volume, as libxmp keeps them.
constexpr std::uint8_t EffectTonePortaVolumeSlide = 0x05;
constexpr std::uint8_t EffectVibratoVolumeSlide = 0x06;
constexpr std::uint8_t EffectVolumeSlide = 0x0a;
constexpr std::uint8_t EffectExtended = 0x0e;
constexpr std::uint8_t EffectTonePorta = 0x03;
constexpr std::uint8_t EffectVibrato = 0x04;

// Edits one effect slot in place. Type 5 with parameter 0x0f becomes type 3 with parameter 0,
// which keeps the earlier portamento speed; a 0x0f left there would be taken as a new speed.
// Extended 0xa3 has high nibble 0xa and is cleared, while 0x93 stays.
void drop_volume_slide(std::uint8_t& type, std::uint8_t& parameter)
{
    switch (type) {
    case EffectTonePortaVolumeSlide: // the slide goes on, without its volume part
        type = EffectTonePorta;
        parameter = 0;
        break;
    case EffectVibratoVolumeSlide:
        type = EffectVibrato;
        parameter = 0;
        break;
    case EffectVolumeSlide:
        type = 0;
        parameter = 0;
        break;
    case EffectExtended: // EAx, EBx: fine volume slides
        if ((parameter >> 4) == 0xa || (parameter >> 4) == 0xb) type = parameter = 0;
        break;
    default:
        break;
    }
}

// Slide switch 1 ignores volume-slide effects: they are taken out of the loaded tracks.
void drop_volume_slides(xmp_module& module)
{
    for (int t = 0; t < module.trk; ++t) {
        xmp_track* track = module.xxt[t];
        if (track == nullptr) continue;
        for (int row = 0; row < track->rows; ++row) {
            xmp_event& event = track->event[row];
            // An event has two effect slots, and either can hold a slide.
            drop_volume_slide(event.fxt, event.fxp);
            drop_volume_slide(event.f2t, event.f2p);
        }
    }
}

} // namespace

ModStatus status_of_load_error(int xmp_result, int error_number)
{
    if (xmp_result == 0) return ModPlaying;
    return error_number == ENOMEM ? ModNoMemory : ModNotAModule;
}

ModStatus load_module_bytes(xmp_context context, std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) return ModNotAModule;
    // Cleared first, or an ENOMEM left by an earlier call could make a malformed module look like
    // a memory failure.
    errno = 0;
    const int result = xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size()));
    return status_of_load_error(result, errno);
}

ModStatus read_module_file(std::string_view file_name, ModuleBytes& module)
{
    if (file_name.empty()) return ModNotAModule;
    std::string path(file_name);
    if (!is_regular_file(path)) path = find_name_ignoring_case(file_name);
    if (path.empty()) return ModNotAModule;

    int error = 0;
    const FileDescriptor file = open_regular_file(path, error);
    if (!file.is_open()) return ModNotAModule;
    // Asked of the open descriptor, so kind and size belong to the file being read even if the
    // name now points elsewhere.
    const FileStatus status = status_of_open(file.fd);
    if (status.kind != FileStatus::regular || status.size <= 0 || status.size > LargestModuleBytes)
        return ModNotAModule;

    const auto size = static_cast<std::size_t>(status.size);
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]);
    if (!bytes) return ModNoMemory;
    // A file that shrank meanwhile: what was read is all there is.
    const long filled = read_up_to(file.fd, {bytes.get(), size});
    if (filled <= 0) return ModNotAModule;
    // Assigned only on success: the failing returns leave the caller's module as it was.
    module = ModuleBytes{std::move(bytes), static_cast<std::size_t>(filled)};
    return ModPlaying;
}

void prepare_module(xmp_context context, int slide_switch, int end_mode)
{
    xmp_module_info info{};
    xmp_get_module_info(context, &info);
    if (info.mod == nullptr) return;
    // libxmp wraps to the module's restart position; the endless loop starts at the first.
    if (end_mode == EndModeLoop) info.mod->rst = 0;
    if (slide_switch == 1) drop_volume_slides(*info.mod);
}
