#include "catalogue.h"

#include <string>

#include "cp437.h"
#include "directory_search.h"
#include "sauce_reader.h"

namespace {

constexpr int ExtensionLength = 4; // ".NFO", ".ANS", ".LIT" in any case
constexpr int ShortStemWidth = 8;  // a DOS name's eight characters before the dot

std::string_view without_trailing_blanks(std::string_view name)
{
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

bool shown_already(std::string_view shown)
{
    for (int slot = 1; slot < Releases.EntryCount; ++slot)
        if (without_trailing_blanks(catalogue_slot(slot).Name.view()) == shown) return true;
    return false;
}

// The name in the PC character set; false when some character has no glyph there (or
// the name is not UTF-8), which then shows as "_". The glyphs of bytes below 32 (♪ is
// 13, ◙ 10, • 7) count as missing: DOS names never hold those bytes, and the list's
// writing would act on them (a carriage return, a bell) instead of drawing them.
bool to_cp437(std::string_view disk_name, std::string& converted)
{
    const std::string name(disk_name);
    bool exact = true;
    for (std::size_t pos = 0; pos < name.size();) {
        int byte = cp437_from_unicode(next_utf8(name, pos));
        if (byte < 32) byte = -1;
        exact = exact && byte >= 0;
        converted += static_cast<char>(byte >= 0 ? byte : '_');
    }
    return exact;
}

// How the list shows a file: its own name when that fits twelve characters of the PC
// character set and no earlier entry shows the same; otherwise a DOS-style short name,
// the first letters, "~", the lowest free number and the extension ("VERYLO~1.NFO").
std::string shown_name(std::string_view disk_name)
{
    std::string converted;
    const bool exact = to_cp437(disk_name, converted);
    if (exact && converted.size() <= NameWidth && !shown_already(converted)) return converted;
    const std::string extension = converted.substr(converted.size() - ExtensionLength);
    const std::string stem = converted.substr(0, converted.size() - ExtensionLength);
    for (int number = 1;; ++number) {
        std::string tail(1, '~');
        tail += std::to_string(number);
        const std::string candidate = stem.substr(0, ShortStemWidth - tail.size()) + tail + extension;
        if (!shown_already(candidate)) return candidate;
    }
}

// The next match goes into the holder; at the end the holder keeps its text.
void find_next_into(DirectorySearch& search, ShortText& holder)
{
    // Linux names are at most 255 bytes, so every one fits a ShortText holder
    if (std::string_view found; find_next(search, found)) holder.assign(found);
}

void fill_slot(const ShortText& found_name)
{
    CatalogueEntry& entry = Releases.Slots[Releases.EntryCount - 1];
    entry.DiskName = found_name;
    entry.Name.assign(found_name.empty() ? std::string() : shown_name(found_name.view()));
    while (!entry.Name.full()) entry.Name.append(' ');
    // The record's bytes are taken whether or not it was found; the list shows a
    // placeholder for a file without one and never these bytes.
    read_sauce(entry.DiskName.view());
    const auto* sauce = reinterpret_cast<const char*>(Sauce.Record.data());
    entry.Title.assign(std::string_view(sauce + SauceTitleOffset, SauceTitleLength));
    entry.Author.assign(std::string_view(sauce + SauceAuthorOffset, SauceAuthorLength));
    ++Releases.EntryCount;
}

} // namespace

const CatalogueEntry& catalogue_slot(int slot)
{
    static const CatalogueEntry NoEntry{};
    if (slot < 1 || slot > CatalogueSlots) return NoEntry;
    return Releases.Slots[slot - 1];
}

void build_catalogue()
{
    Releases.EntryCount = 1;
    for (std::size_t pattern = 0; pattern < CataloguePatterns.size(); ++pattern) {
        ShortText& holder = Releases.FoundNames[pattern];
        DirectorySearch search = start_directory_search(CataloguePatterns[pattern]);
        find_next_into(search, holder);
        // The holder is stored before the search says whether it found anything, so a
        // pattern without files still fills one slot, with a blank Name.
        ShortText previous;
        do {
            // the last slot stays empty: it ends the list; further files are left out
            if (Releases.EntryCount >= CatalogueSlots) return;
            previous = holder;
            fill_slot(holder);
            find_next_into(search, holder);
        } while (!(holder == previous));
    }
}
