// Images decoded onto a page of their own, for tests that check what an image shows.
#pragma once

#include "text_screen.h"
#include "uncrunch.h"

// The image decoded onto a page prefilled with the given cell (blank on 00 by
// default, which is what the cruncher leaves unwritten).
inline TextPage decoded(const CrunchedImage& image, TextCell fill = TextCell{32, 0})
{
    TextPage page{};
    page.fill(fill);
    uncrunch(image.bytes, page);
    return page;
}

inline const TextCell& at(const TextPage& page, int column, int row)
{
    return page[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)];
}
