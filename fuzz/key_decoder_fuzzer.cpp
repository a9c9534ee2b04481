// Any bytes, with quiet times between them, decode only into keys a PC keyboard has,
// and a quiet line always brings the decoder back to rest. A 0xFF byte (never part of
// UTF-8) followed by a byte n stands for n milliseconds of quiet.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "key_decoder.h"

namespace {
bool is_pc_scan(std::uint8_t scan) { return scan == 15 || (scan >= 59 && scan <= 68) || (scan >= 71 && scan <= 83); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KeyDecoder decoder;
    std::deque<Key> keys;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 1 < size)
            decoder.idle(data[++i], keys);
        else
            decoder.feed(data[i], keys);
    }
    decoder.idle(EscapeTimeoutMs, keys);
    if (decoder.decision_ms() != -1) __builtin_trap();
    for (const Key& key : keys) {
        if (key.character != 0 && key.scan != 0) __builtin_trap();
        if (key.character == 0 && key.scan != 0 && !is_pc_scan(key.scan)) __builtin_trap();
    }
    return 0;
}
