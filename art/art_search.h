// Searching a canvas's text as a pager searches a file: a pattern of code page 437
// characters, matched within one row at a time, letter case ignored unless the
// pattern holds a capital; rows from a starting row on (or back), going on round the
// canvas's other end when the search meets it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art_canvas.h"

struct SearchPattern {
    std::string bytes; // code page 437, folded to small letters when fold is set
    bool fold = false; // letter case ignored
};

SearchPattern search_pattern(std::string_view typed);

// Where a match starts in a row, and how long it is.
struct RowMatch {
    int column = 0;
    int length = 0;
};
// Every match in the row, left to right, none overlapping.
std::vector<RowMatch> row_matches(const ArtCanvas& canvas, int row, const SearchPattern& pattern);

struct SearchResult {
    int row = -1;    // -1: not found
    int column = 0;  // of the row's first match
    bool wrapped = false; // found past the canvas's end (or, backwards, its top)
};
// The count-th of the first `rows` rows holding a match, from start_row on (back, when
// backward) and that row included, going on from the other end once the search meets
// one (a start past an end starts at the other).
SearchResult search_canvas(const ArtCanvas& canvas, int rows, const SearchPattern& pattern, int start_row,
                           bool backward, int count);
