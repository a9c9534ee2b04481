// An open sequence, for both of the interpreter's paths: its beginning and end, and the
// one reader of its numbers. A number ends at a separator, a sequence whose text ends
// in a separator has no empty number after it, an empty number reads 0, and a number
// past what is kept stays just past it, so that it can neither wrap nor be taken as in
// range.
#pragma once

#include <cstdint>

#include "ansi_commands.h"

// A number that reaches the signed 32-bit range's end stays just past it.
constexpr std::uint32_t PastRange = 0x80000000u;
constexpr std::uint32_t LastBeforePast = (PastRange - 9) / 10; // times 10 plus a digit stays below 2^32

inline std::uint32_t with_digit(std::uint32_t piece, unsigned digit)
{
    return piece <= LastBeforePast ? piece * 10 + digit : PastRange;
}

inline std::int32_t number_value(const AnsiDialect& dialect, std::uint32_t piece)
{
    if (dialect.SixteenBitNumbers)
        return piece > 0x7FFFFFFFu ? 0 : static_cast<std::int16_t>(static_cast<std::uint16_t>(piece & 0xFFFF));
    return piece > 65535 ? 65535 : static_cast<std::int32_t>(piece);
}

// The number read so far ends (a separator): an empty one is 0. Numbers past the 256th
// are not kept.
inline void end_number(const AnsiDialect& dialect, AnsiNumbers& numbers)
{
    if (numbers.Count < static_cast<int>(numbers.Values.size()))
        numbers.Values[static_cast<std::size_t>(numbers.Count++)] = number_value(dialect, numbers.Piece);
    numbers.Piece = 0;
    numbers.PieceStarted = false;
}

// At the final byte: a last number with digits counts; after a separator there is none.
inline void end_numbers(const AnsiDialect& dialect, AnsiNumbers& numbers)
{
    if (numbers.PieceStarted) end_number(dialect, numbers);
}

inline bool parameter_room(const AnsiDialect& dialect, const AnsiState& state)
{
    return dialect.MaxParameterBytes == 0 || state.ParameterBytes < dialect.MaxParameterBytes;
}

inline void begin_sequence(AnsiState& state)
{
    state.Mode = AnsiMode::sequence;
    state.InSequence = true;
    state.AnsiParams.clear();
    state.ParameterBytes = 0;
    state.Numbers.Count = 0;
    state.Numbers.Piece = 0;
    state.Numbers.PieceStarted = false;
    state.SequencePrivate = state.SequenceIgnored = false;
}

// Outside a sequence the parameter text is never read, so it is kept empty there.
inline void end_sequence(AnsiState& state)
{
    state.Mode = AnsiMode::text;
    state.InSequence = false;
    state.AnsiParams.clear();
    state.SequencePrivate = state.SequenceIgnored = false;
}

inline void carry_out_final(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    end_numbers(dialect, state.Numbers);
    carry_out_command(dialect, state, page, c < 128 ? dialect.Finals[c] : AnsiCommand::none);
    end_sequence(state);
}
