// Length-prefixed byte strings of fixed capacity, the one type for every text the
// programs keep. Assigning or appending past the capacity keeps what fits, as the
// programs expect of their 255-character texts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

template <int Capacity>
struct BoundedText {
    static_assert(Capacity > 0 && Capacity <= 255);
    std::uint8_t length = 0;
    std::array<std::uint8_t, Capacity> bytes{};

    constexpr BoundedText() = default;
    constexpr BoundedText(std::string_view text) { assign(text); }

    constexpr void clear() { length = 0; }
    constexpr bool empty() const { return length == 0; }
    constexpr int size() const { return length; }
    constexpr bool full() const { return length == Capacity; }

    constexpr void append(std::uint8_t c)
    {
        if (length < Capacity) bytes[length++] = c;
    }
    template <int Other>
    constexpr void append(const BoundedText<Other>& text)
    {
        for (int i = 0; i < text.size(); ++i) append(text.bytes[i]);
    }
    constexpr void append(std::string_view text)
    {
        for (char c : text) append(static_cast<std::uint8_t>(c));
    }
    constexpr void assign(std::string_view text)
    {
        clear();
        append(text);
    }
    template <int Other>
    constexpr void assign(const BoundedText<Other>& text)
    {
        clear();
        append(text);
    }

    // 0-based access; callers that count from 1 say so.
    constexpr std::uint8_t operator[](int index) const { return bytes[index]; }

    std::string_view view() const
    {
        return {reinterpret_cast<const char*>(bytes.data()), length};
    }

    template <int Other>
    constexpr bool operator==(const BoundedText<Other>& other) const
    {
        if (length != other.length) return false;
        for (int i = 0; i < length; ++i)
            if (bytes[i] != other.bytes[i]) return false;
        return true;
    }
};

using ShortText = BoundedText<255>;
