#include "directory_search.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "regular_file.h"

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// By hand rather than by the locale's rules, so that the same files come in the same
// order whatever locale the user runs in.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
unsigned char folded(char c) { return static_cast<unsigned char>(upper(c)); }

bool ends_with_ignoring_case(std::string_view name, std::string_view suffix)
{
    return name.size() > suffix.size() && same_name_ignoring_case(name.substr(name.size() - suffix.size()), suffix);
}

// The visible regular files of the current directory whose names pass the filter, in
// the search's order. The filter is applied before the stat, so a large directory costs
// one stat per candidate only.
template <typename Filter>
std::vector<std::string> regular_files(Filter wanted)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirCloser> dir(opendir("."));
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.starts_with('.') || !wanted(name)) continue; // hidden, and "." and ".."
        if (is_regular_file(name)) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return listed_before(a, b); });
    return names;
}

} // namespace

bool listed_before(std::string_view a, std::string_view b)
{
    const auto by_folded = [](char x, char y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_folded)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), by_folded)) return false;
    const auto by_byte = [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_byte);
}

bool same_name_ignoring_case(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return upper(x) == upper(y); });
}

DirectorySearch start_directory_search(std::string_view pattern)
{
    const std::string_view suffix = pattern.substr(1);
    DirectorySearch search;
    search.matches = regular_files([suffix](std::string_view name) { return ends_with_ignoring_case(name, suffix); });
    return search;
}

bool find_next(DirectorySearch& search, std::string_view& name)
{
    if (search.next >= search.matches.size()) return false;
    name = search.matches[search.next++];
    return true;
}

std::string find_name_ignoring_case(std::string_view name)
{
    const std::vector<std::string> found =
        regular_files([name](std::string_view candidate) { return same_name_ignoring_case(candidate, name); });
    return found.empty() ? std::string() : found.front();
}
