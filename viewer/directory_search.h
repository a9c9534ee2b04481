// The directory search of the current directory, as the DOS file services give it to
// the catalogue, over a Linux directory: a pattern "*.EXT" matches names ending in
// ".EXT" in any letter case; only regular files (or links to them) are found, never
// directories, FIFOs, sockets or devices; names starting with "." are hidden and not
// found. Matches come in a fixed order: by name with letter case ignored, then by byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "short_text.h"

struct DirectorySearch {
    std::vector<std::string> matches;
    std::size_t next = 0;
};

// The pattern is "*" and a suffix. Reads the directory once; a directory that cannot be read finds nothing.
DirectorySearch start_directory_search(std::string_view pattern);

// Puts the next match into the holder and returns true; at the end returns false and
// leaves the holder as it was.
bool find_next(DirectorySearch& search, ShortText& holder);
