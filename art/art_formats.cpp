// The format rules.
#include "art_formats.h"

#include <array>
#include <string>


namespace {

// SAUCE's data types and the character data's file types that name a format.
constexpr std::uint8_t CharacterData = 1;
constexpr std::uint8_t BinaryTextData = 5;
constexpr std::uint8_t XBinData = 6;
constexpr std::uint8_t PcBoardFile = 4;
constexpr std::uint8_t AvatarFile = 5;
constexpr std::uint8_t TundraDrawFile = 8;

struct Extension {
    const char* upper; // with the dot
    ArtFormat format;
};
constexpr std::array<Extension, 8> Extensions = {{
    {".BIN", ArtFormat::bin},    {".XB", ArtFormat::xbin},     {".ADF", ArtFormat::adf},
    {".IDF", ArtFormat::idf},    {".TND", ArtFormat::tundra},  {".PCB", ArtFormat::pcboard},
    {".AVT", ArtFormat::avatar}, {".AVATAR", ArtFormat::avatar},
}};

// The formats whose first bytes say what they are.
struct Magic {
    std::string_view bytes;
    ArtFormat format;
};
constexpr std::array<Magic, 3> Magics = {{
    {"XBIN\x1A", ArtFormat::xbin},
    {"\x04" "1.4", ArtFormat::idf},
    {"\x18TUNDRA24", ArtFormat::tundra},
}};

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view magic)
{
    if (bytes.size() < magic.size()) return false;
    for (std::size_t k = 0; k < magic.size(); ++k)
        if (bytes[k] != static_cast<std::uint8_t>(magic[k])) return false;
    return true;
}

bool from_sauce(const SauceInfo& sauce, ArtFormat& format)
{
    if (!sauce.Present) return false;
    if (sauce.DataType == BinaryTextData) format = ArtFormat::bin;
    else if (sauce.DataType == XBinData) format = ArtFormat::xbin;
    else if (sauce.DataType == CharacterData && sauce.FileType == PcBoardFile) format = ArtFormat::pcboard;
    else if (sauce.DataType == CharacterData && sauce.FileType == AvatarFile) format = ArtFormat::avatar;
    else if (sauce.DataType == CharacterData && sauce.FileType == TundraDrawFile) format = ArtFormat::tundra;
    else if (sauce.DataType == CharacterData) format = ArtFormat::ansi;
    else return false;
    return true;
}

bool from_name(std::string_view name, ArtFormat& format)
{
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Extension& extension : Extensions) {
        const std::string_view end = extension.upper;
        if (upper.size() > end.size() && upper.compare(upper.size() - end.size(), end.size(), end) == 0) {
            format = extension.format;
            return true;
        }
    }
    return false;
}

} // namespace

ArtFormat choose_art_format(const SauceInfo& sauce, std::string_view name, std::span<const std::uint8_t> start)
{
    ArtFormat format = ArtFormat::ansi;
    // A header of its own is the strongest word: a file that starts as an XBin, iCE
    // Draw or TundraDraw file does is one, whatever its record or name say; a record or
    // name that claims one of them for a file without the header is not believed.
    for (const Magic& magic : Magics)
        if (starts_with(start, magic.bytes)) return magic.format;
    const auto needs_magic = [](ArtFormat f) { return f == ArtFormat::xbin || f == ArtFormat::idf || f == ArtFormat::tundra; };
    if (from_sauce(sauce, format) && !needs_magic(format)) {
        // SAUCE has no type of ADF's own: an Artworx file is filed as binary text.
        ArtFormat named = format;
        if (format == ArtFormat::bin && from_name(name, named) && named == ArtFormat::adf) return named;
        return format;
    }
    if (from_name(name, format) && !needs_magic(format)) return format;
    return ArtFormat::ansi;
}


std::string_view art_format_name(ArtFormat format)
{
    switch (format) {
    case ArtFormat::ansi: return "ANSI";
    case ArtFormat::bin: return "BIN";
    case ArtFormat::xbin: return "XBin";
    case ArtFormat::adf: return "ADF";
    case ArtFormat::idf: return "iCE Draw";
    case ArtFormat::tundra: return "TundraDraw";
    case ArtFormat::pcboard: return "PCBoard";
    case ArtFormat::avatar: return "Avatar";
    }
    return "ANSI";
}
