// The format rules and the loader table.
#include "art_formats.h"

#include <array>

#include "art_ansi_loader.h"

namespace {

constexpr std::array<ArtLoader, 1> Loaders = {{
    // format           start             take             rows_final             finish
    {ArtFormat::ansi, start_ansi_art, take_ansi_art, ansi_art_rows_final, finish_ansi_art},
}};

} // namespace

ArtFormat choose_art_format(const SauceInfo&, std::string_view, std::span<const std::uint8_t>)
{
    return ArtFormat::ansi;
}

const ArtLoader& art_loader(ArtFormat format)
{
    for (const ArtLoader& loader : Loaders)
        if (loader.format == format) return loader;
    return Loaders[0];
}
