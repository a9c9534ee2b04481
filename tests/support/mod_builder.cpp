/*
 * Lays out a module in one zeroed buffer: 1084 header bytes, 1024 bytes for each pattern, then the
 * wave of instrument 1. Fields are written at fixed offsets, and whatever is not written stays
 * zero, which makes the other cells and instruments empty. Nothing is range-checked, so note
 * patterns must be below pattern_count, rows below 64 and channels below 4.
 */
#include "mod_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>
#include <fstream>

namespace {

// Stores the high byte first, so 428 (0x01AC) becomes 01 AC. Bits above the lowest 16 are lost.
void put16_big_endian(std::vector<std::uint8_t>& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value & 0xff);
}

} // namespace

std::vector<std::uint8_t> build_mod(const ModLayout& layout)
{
    constexpr std::size_t HeaderBytes = 1084;
    constexpr std::size_t PatternBytes = 64 * 4 * 4;
    // One byte per sample: the default layout gives 32 * 8 = 256 bytes, written to the header as
    // 128 words. An even length keeps the two in step.
    const int sample_length = layout.square_period * layout.square_cycles;
    std::vector<std::uint8_t> bytes(HeaderBytes + PatternBytes * static_cast<std::size_t>(layout.pattern_count) +
                                    static_cast<std::size_t>(sample_length));
    std::memcpy(bytes.data(), "test module", 11);
    // Instrument 1: length and loop in words, volume 64, looping over its whole length.
    const std::size_t instrument = 20;
    std::memcpy(bytes.data() + instrument, "square", 6);
    put16_big_endian(bytes, instrument + 22, sample_length / 2);
    bytes[instrument + 25] = 64;
    put16_big_endian(bytes, instrument + 26, 0);
    put16_big_endian(bytes, instrument + 28, sample_length / 2);
    // Instrument records are 30 bytes apart. This one announces a length and a loop, but the
    // buffer was sized without them.
    if (layout.missing_sample_words > 0) {
        const std::size_t missing = instrument + 30;
        std::memcpy(bytes.data() + missing, "missing", 7);
        put16_big_endian(bytes, missing + 22, layout.missing_sample_words);
        bytes[missing + 25] = 64;
        put16_big_endian(bytes, missing + 28, layout.missing_sample_words);
    }
    // The order list has room for 128 entries, from byte 952 up to the tag at 1080.
    bytes[950] = static_cast<std::uint8_t>(layout.orders.size());
    bytes[951] = static_cast<std::uint8_t>(layout.restart);
    for (std::size_t i = 0; i < layout.orders.size(); ++i) bytes[952 + i] = static_cast<std::uint8_t>(layout.orders[i]);
    std::memcpy(bytes.data() + 1080, "M.K.", 4);
    for (const ModNote& note : layout.notes) {
        const std::size_t at = HeaderBytes + PatternBytes * static_cast<std::size_t>(note.pattern) +
                               static_cast<std::size_t>((note.row * 4 + note.channel) * 4);
        // The instrument number is split over two bytes, its high four bits here and its low four
        // beside the effect. Instrument 17 with period 428 and no effect gives 01+10, AC, 10, that
        // is 11 AC 10, then the parameter.
        bytes[at] = static_cast<std::uint8_t>((note.instrument & 0xf0) | (note.period >> 8));
        bytes[at + 1] = static_cast<std::uint8_t>(note.period & 0xff);
        bytes[at + 2] = static_cast<std::uint8_t>(((note.instrument & 0x0f) << 4) | note.effect);
        bytes[at + 3] = static_cast<std::uint8_t>(note.parameter);
    }
    std::uint8_t* sample = bytes.data() + bytes.size() - sample_length;
    for (int i = 0; i < sample_length; ++i) {
        // The phase restarts with each cycle and the sample holds whole cycles, so the loop joins
        // without a step.
        const double phase = 2 * std::numbers::pi * (i % layout.square_period) / layout.square_period;
        const int level = layout.sine ? static_cast<int>(std::lround(100 * std::sin(phase)))
                                    : (i % layout.square_period < layout.square_period / 2 ? 100 : -100);
        // Samples are signed bytes in two's complement: -100 is stored as 0x9C.
        sample[i] = static_cast<std::uint8_t>(level);
    }
    return bytes;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
