#include "locale_encoding.h"

#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include "command_line.h"
#include "cp437.h"

namespace {

constexpr std::string_view Ascii = "ANSI_X3.4-1968";

bool is_utf8(std::string_view charset)
{
    std::string name;
    for (char c : charset)
        if (c != '-' && c != '_') name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name == "utf8";
}

// One conversion of the bytes, or nothing when iconv fails on them (bytes the charset
// lacks, or the first bytes of a longer character).
std::string convert(iconv_t converter, std::string_view bytes)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string input(bytes);
    char* in = input.data();
    std::size_t in_left = input.size();
    char output[32];
    char* out = output;
    std::size_t out_left = sizeof output;
    if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) return {};
    iconv(converter, nullptr, nullptr, &out, &out_left); // the end of any shift state
    return std::string(output, static_cast<std::size_t>(out - output));
}

// A glyph is sent as one printable byte of the charset, or as '?': several bytes are
// a character the terminal may draw two cells wide, or a transliteration of several
// characters (" 1/2"), either of which would shift the rest of the row.
std::string glyph_bytes(iconv_t to_charset, std::uint8_t glyph)
{
    const char32_t character = cp437_screen_glyph(glyph);
    if (character >= 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
    std::string utf8;
    append_utf8(utf8, character);
    const std::string converted = convert(to_charset, utf8);
    const bool printable = converted.size() == 1 && static_cast<unsigned char>(converted[0]) >= 0x20 &&
                           static_cast<unsigned char>(converted[0]) != 0x7F;
    return printable ? converted : std::string("?");
}

void fill_typed(iconv_t from_charset, LocaleEncoding& encoding)
{
    encoding.typed.fill(-1);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string utf8 = convert(from_charset, std::string(1, static_cast<char>(byte)));
        if (utf8.empty()) {
            if (errno == EINVAL) { // the start of a character of several bytes
                encoding.typed.fill(-1);
                return;
            }
            continue;
        }
        std::size_t at = 0;
        const char32_t character = next_utf8(utf8, at);
        if (at == utf8.size())
            encoding.typed[static_cast<std::size_t>(byte - 0x80)] =
                static_cast<std::int16_t>(cp437_from_unicode(character));
    }
}

// The charset the environment's locale names: LC_ALL, else LC_CTYPE, else LANG.
std::string_view locale_name()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
    return "C";
}

// The codeset part of a locale's name ("en_US.ISO-8859-1@euro"), for a locale that is
// not installed; the C locale's ASCII when the name has none.
std::string codeset_of_name(std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::string(Ascii);
    const std::string_view codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
    return codeset.empty() ? std::string(Ascii) : std::string(codeset);
}

} // namespace

LocaleEncoding encoding_for_charset(std::string_view charset)
{
    LocaleEncoding encoding;
    encoding.charset = std::string(charset);
    if (is_utf8(charset)) return encoding;
    encoding.utf8 = false;
    iconv_t to_charset = iconv_open((encoding.charset + "//TRANSLIT").c_str(), "UTF-8");
    iconv_t from_charset = iconv_open("UTF-8", encoding.charset.c_str());
    if (to_charset == reinterpret_cast<iconv_t>(-1) || from_charset == reinterpret_cast<iconv_t>(-1)) {
        if (to_charset != reinterpret_cast<iconv_t>(-1)) iconv_close(to_charset);
        if (from_charset != reinterpret_cast<iconv_t>(-1)) iconv_close(from_charset);
        to_charset = iconv_open((std::string(Ascii) + "//TRANSLIT").c_str(), "UTF-8");
        from_charset = iconv_open("UTF-8", std::string(Ascii).c_str());
    }
    for (int glyph = 0; glyph < 256; ++glyph) {
        std::string& bytes = encoding.glyphs[static_cast<std::size_t>(glyph)];
        bytes = glyph_bytes(to_charset, static_cast<std::uint8_t>(glyph));
        if (glyph >= 0xB0 && glyph <= 0xDF && bytes == "?") ++encoding.missing_drawing_glyphs;
    }
    fill_typed(from_charset, encoding);
    iconv_close(to_charset);
    iconv_close(from_charset);
    return encoding;
}

LocaleEncoding locale_encoding()
{
    // The locale the environment names, for its charset and its transliterations; the
    // program's own locale stays as it is.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return encoding_for_charset(codeset_of_name(locale_name()));
    const locale_t previous = uselocale(locale);
    LocaleEncoding encoding = encoding_for_charset(nl_langinfo_l(CODESET, locale));
    uselocale(previous);
    freelocale(locale);
    return encoding;
}

std::string encoding_note(const LocaleEncoding& encoding)
{
    if (encoding.missing_drawing_glyphs <= 24) return {};
    return "the locale's " + printable_argument(encoding.charset) + " has no block or box glyphs: they showed as ?";
}
