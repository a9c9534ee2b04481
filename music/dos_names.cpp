#include "dos_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The names of the current directory's regular files (symbolic links to them count),
// sorted by name ignoring letter case (then by bytes). Dot files stand for DOS's
// hidden files, which an ordinary search skips.
// Errors (an unreadable directory, an entry gone meanwhile) leave entries out.
std::vector<std::string> regular_file_names()
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(".", error);
    for (const auto end = std::filesystem::directory_iterator(); !error && entries != end; entries.increment(error)) {
        std::error_code type_error;
        std::string name = entries->path().filename().string();
        if (!name.starts_with('.') && entries->is_regular_file(type_error)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto by_letter = [](char x, char y) { return upper(x) < upper(y); };
        if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_letter)) return true;
        if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), by_letter)) return false;
        return a < b;
    });
    return names;
}

} // namespace

bool same_name_ignoring_case(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return upper(x) == upper(y); });
}

std::string find_name_ignoring_case(std::string_view file_name)
{
    for (const std::string& name : regular_file_names())
        if (same_name_ignoring_case(name, file_name)) return name;
    return {};
}

std::string find_first_with_extension(std::string_view extension)
{
    for (const std::string& name : regular_file_names())
        if (name.size() > extension.size() &&
            same_name_ignoring_case(std::string_view(name).substr(name.size() - extension.size()), extension))
            return name;
    return {};
}
