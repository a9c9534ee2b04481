// The strict UTF-8 decoder: next_utf8 and the byte-at-a-time utf8_step agree on
// every input, every character decoded is a scalar value whose own shortest form is
// exactly the bytes it came from (so no overlong form, surrogate or value past
// U+10FFFF gets through), and decoding always moves on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cp437.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::u32string decoded;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = next_utf8(text, pos);
        if (pos <= start || pos > text.size()) __builtin_trap();
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) __builtin_trap();
        if (c != U'\uFFFD' || text.substr(start, pos - start) == "\xEF\xBF\xBD") {
            std::string shortest;
            append_utf8(shortest, c);
            if (shortest != text.substr(start, pos - start)) __builtin_trap();
            decoded += c;
        }
    }
    std::u32string stepped;
    Utf8Decoder decoder;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = 0;
        const bool began = decoder.in_character();
        const Utf8Step step = utf8_step(decoder, static_cast<std::uint8_t>(text[i]), c);
        if (step == Utf8Step::character) stepped += c;
        if (step == Utf8Step::refused && began) --i;
    }
    if (stepped != decoded) __builtin_trap();
    return 0;
}
