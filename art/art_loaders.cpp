// The loader table.
#include "art_loaders.h"

#include <array>

#include "art_ansi_loader.h"
#include "bbs_art_loader.h"
#include "binary_art_loader.h"
#include "tundra_art_loader.h"

namespace {

// Each format finds its four functions here; bin, xbin, adf and idf differ only in how they start,
// and pcboard and avatar borrow the ANSI start and row count. The size must match the rows
// written, since a row left out would be filled with null function pointers.
constexpr std::array<ArtLoader, 8> Loaders = {{
    // format              start             take               rows_final              finish
    {ArtFormat::ansi,     start_ansi_art,   take_ansi_art,     ansi_art_rows_final,    finish_ansi_art},
    {ArtFormat::bin,      start_bin_art,    take_binary_art,   binary_art_rows_final,  finish_binary_art},
    {ArtFormat::xbin,     start_xbin_art,   take_binary_art,   binary_art_rows_final,  finish_binary_art},
    {ArtFormat::adf,      start_adf_art,    take_binary_art,   binary_art_rows_final,  finish_binary_art},
    {ArtFormat::idf,      start_idf_art,    take_binary_art,   binary_art_rows_final,  finish_binary_art},
    {ArtFormat::tundra,   start_tundra_art, take_tundra_art,   tundra_art_rows_final,  finish_tundra_art},
    {ArtFormat::pcboard,  start_ansi_art,   take_pcboard_art,  ansi_art_rows_final,    finish_bbs_art},
    {ArtFormat::avatar,   start_ansi_art,   take_avatar_art,   ansi_art_rows_final,    finish_bbs_art},
}};

} // namespace

const ArtLoader& art_loader(ArtFormat format)
{
    for (const ArtLoader& loader : Loaders)
        if (loader.format == format) return loader;
    // A format with no row of its own is loaded as ANSI, so the ANSI row has to stay first.
    return Loaders[0];
}
