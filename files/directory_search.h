// The directory search of the current directory, as the DOS file services give it,
// over a Linux directory, the same for both programs. A pattern "*.EXT" matches names
// ending in ".EXT" in any letter case; only regular files (or links to them) are
// found, never directories, FIFOs, sockets, devices or dangling links; names starting
// with "." are hidden, as DOS's hidden files, and never found.
//
// Matches come in one fixed order, whatever the locale: names compared byte by byte
// with the ASCII letters a-z folded to upper case, as DOS keeps its names, and names
// equal under that folding in plain byte order. So "AAB" comes before "A_B" ('A' is
// below '_'), and "readme.nfo" beside "README.NFO".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct DirectorySearch {
    std::vector<std::string> matches;
    std::size_t next = 0;
};

// The pattern is "*" and a suffix. Reads the directory once; a directory that cannot
// be read finds nothing.
DirectorySearch start_directory_search(std::string_view pattern);

// Gives the next match and returns true; at the end returns false and leaves name as
// it was. The name stays valid as long as the search.
bool find_next(DirectorySearch& search, std::string_view& name);

// The order of the search: true when a comes before b.
bool listed_before(std::string_view a, std::string_view b);

bool same_name_ignoring_case(std::string_view a, std::string_view b);

// The first regular file (in the search's order) whose name equals name ignoring
// letter case; empty when there is none.
std::string find_name_ignoring_case(std::string_view name);
