// Any bytes decode from any destination cell without writing outside the page, and
// never touch a cell before the destination: the decoder only moves forward.
#include <cstddef>
#include <cstdint>
#include <span>

#include "uncrunch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    // The first two bytes are the destination cell, signed, so that starts before the
    // page and far past it are tried as well as every cell on it.
    const int destination = static_cast<std::int16_t>(data[0] | data[1] << 8);
    constexpr TextCell Untouched{0xB1, 0xFF};
    TextPage page;
    page.fill(Untouched);
    uncrunch(std::span(data + 2, size - 2), page, destination);
    for (int cell = 0; cell < destination && cell < PageCells; ++cell)
        if (!(page[cell] == Untouched)) __builtin_trap();
    return 0;
}
