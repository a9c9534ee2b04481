#include "directory_search.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <strings.h>
#include <sys/stat.h>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// "*.EXT": the name ends in ".EXT", ASCII letters compared without case. Compared by
// hand rather than by the locale's rules, so that the same files are listed whatever
// locale the user runs in.
bool matches(std::string_view name, std::string_view pattern)
{
    const std::string_view suffix = pattern.substr(1);
    return name.size() > suffix.size() &&
           strncasecmp(name.data() + (name.size() - suffix.size()), suffix.data(), suffix.size()) == 0;
}

bool is_listed(const char* name, std::string_view pattern)
{
    if (name[0] == '.') return false; // hidden, and "." and ".."
    if (!matches(name, pattern)) return false;
    // stat, not open: a FIFO or device must never be opened just to look at it. A
    // link counts as what it points to, so a dangling link is not listed.
    struct stat status {};
    return stat(name, &status) == 0 && S_ISREG(status.st_mode);
}

bool listed_before(const std::string& a, const std::string& b)
{
    const int folded = strcasecmp(a.c_str(), b.c_str());
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

DirectorySearch start_directory_search(std::string_view pattern)
{
    DirectorySearch search;
    std::unique_ptr<DIR, DirCloser> dir(opendir("."));
    if (!dir) return search;
    while (const dirent* entry = readdir(dir.get())) {
        // Linux names are at most 255 bytes, so every one fits a ShortText holder
        if (is_listed(entry->d_name, pattern)) search.matches.emplace_back(entry->d_name);
    }
    std::sort(search.matches.begin(), search.matches.end(), listed_before);
    return search;
}

bool find_next(DirectorySearch& search, ShortText& holder)
{
    if (search.next >= search.matches.size()) return false;
    holder.assign(search.matches[search.next++]);
    return true;
}
