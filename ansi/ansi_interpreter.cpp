// The parser of both paths. The byte path is a state machine over AnsiMode that looks
// each byte up in the dialect's tables. The piece path gives the same result faster:
// a run of glyphs is stored a row's stretch at a time (sixteen bytes at a time where
// the processor has SSE2), and a sequence's numbers are read in a tight loop with the
// same reader; anything unusual goes through the byte path.
#include "ansi_interpreter.h"

#include <cstring>

#include "ansi_commands.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// --- the one parameter reader -----------------------------------------------------

// A number that reaches the signed 32-bit range's end stays just past it.
constexpr std::uint32_t PastRange = 0x80000000u;
constexpr std::uint32_t LastBeforePast = (PastRange - 9) / 10; // times 10 plus a digit stays below 2^32

std::uint32_t with_digit(std::uint32_t piece, unsigned digit)
{
    return piece <= LastBeforePast ? piece * 10 + digit : PastRange;
}

std::int32_t number_value(const AnsiDialect& dialect, std::uint32_t piece)
{
    if (dialect.SixteenBitNumbers)
        return piece > 0x7FFFFFFFu ? 0 : static_cast<std::int16_t>(static_cast<std::uint16_t>(piece & 0xFFFF));
    return piece > 65535 ? 65535 : static_cast<std::int32_t>(piece);
}

// The number read so far ends (a separator): an empty one is 0. Numbers past the 256th
// are not kept.
void end_number(const AnsiDialect& dialect, AnsiNumbers& numbers)
{
    if (numbers.Count < static_cast<int>(numbers.Values.size()))
        numbers.Values[static_cast<std::size_t>(numbers.Count++)] = number_value(dialect, numbers.Piece);
    numbers.Piece = 0;
    numbers.PieceStarted = false;
}

// At the final byte: a last number with digits counts; after a separator there is none.
void end_numbers(const AnsiDialect& dialect, AnsiNumbers& numbers)
{
    if (numbers.PieceStarted) end_number(dialect, numbers);
}

bool parameter_room(const AnsiDialect& dialect, const AnsiState& state)
{
    return dialect.MaxParameterBytes == 0 || state.ParameterBytes < dialect.MaxParameterBytes;
}

void begin_sequence(AnsiState& state)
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
void end_sequence(AnsiState& state)
{
    state.Mode = AnsiMode::text;
    state.InSequence = false;
    state.AnsiParams.clear();
    state.SequencePrivate = state.SequenceIgnored = false;
}

void carry_out_final(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    end_numbers(dialect, state.Numbers);
    carry_out_command(dialect, state, page, c < 128 ? dialect.Finals[c] : AnsiCommand::none);
    end_sequence(state);
}

// --- the byte path ----------------------------------------------------------------------

void text_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    const AnsiControl control = c < 32 ? dialect.Controls[c] : AnsiControl::glyph;
    if (control == AnsiControl::glyph)
        put_glyph(dialect, state, page, c);
    else
        carry_out_control(dialect, state, page, control);
}

void escape_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    switch (dialect.Escapes[c]) {
    case AnsiEscape::sequence: begin_sequence(state); break;
    case AnsiEscape::text:
        state.Mode = AnsiMode::text;
        text_byte(dialect, state, page, c);
        break;
    case AnsiEscape::shown_again: put_glyph(dialect, state, page, 27); break;
    case AnsiEscape::restart: break;
    case AnsiEscape::shown_with_byte:
        state.Mode = AnsiMode::text;
        put_glyph(dialect, state, page, 27);
        put_glyph(dialect, state, page, c);
        break;
    case AnsiEscape::consumed: state.Mode = AnsiMode::text; break;
    case AnsiEscape::intermediate: state.Mode = AnsiMode::escape_intermediate; break;
    case AnsiEscape::save_position:
        state.Mode = AnsiMode::text;
        carry_out_command(dialect, state, page, AnsiCommand::save_position);
        break;
    case AnsiEscape::restore_position:
        state.Mode = AnsiMode::text;
        carry_out_command(dialect, state, page, AnsiCommand::restore_position);
        break;
    }
}

// ESC and intermediate bytes (a character set's designation): consumed to the final byte.
void escape_intermediate_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    if (c >= 0x20 && c <= 0x2F) return;
    state.Mode = AnsiMode::text;
    if (c < 0x30 || c > 0x7E) text_byte(dialect, state, page, c);
}

void note_parameter_byte(AnsiState& state, std::uint8_t c)
{
    ++state.ParameterBytes;
    state.AnsiParams.append(c);
}

void sequence_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    AnsiNumbers& numbers = state.Numbers;
    const AnsiSequenceByte kind = dialect.SequenceBytes[c];
    const bool parameter = kind == AnsiSequenceByte::digit || kind == AnsiSequenceByte::separator ||
                           kind == AnsiSequenceByte::private_mark;
    if (parameter && !parameter_room(dialect, state)) { // overlong: the byte is dropped
        end_sequence(state);
        return;
    }
    switch (kind) {
    case AnsiSequenceByte::digit:
        numbers.Piece = with_digit(numbers.Piece, c - unsigned{'0'});
        numbers.PieceStarted = true;
        note_parameter_byte(state, c);
        break;
    case AnsiSequenceByte::separator:
        end_number(dialect, numbers);
        note_parameter_byte(state, c);
        break;
    case AnsiSequenceByte::private_mark: // only as the first byte; elsewhere the sequence is not ours
        (state.ParameterBytes == 0 ? state.SequencePrivate : state.SequenceIgnored) = true;
        note_parameter_byte(state, c);
        break;
    case AnsiSequenceByte::intermediate: state.SequenceIgnored = true; break;
    case AnsiSequenceByte::final: carry_out_final(dialect, state, page, c); break;
    case AnsiSequenceByte::control: text_byte(dialect, state, page, c); break;
    case AnsiSequenceByte::ignored: break;
    case AnsiSequenceByte::escape:
        end_sequence(state);
        state.Mode = AnsiMode::escape;
        break;
    case AnsiSequenceByte::dropped: end_sequence(state); break;
    }
}

// --- the piece path ----------------------------------------------------------------------

bool is_control(const AnsiDialect& dialect, std::uint8_t c) { return c < 32 && ((dialect.ControlBits >> c) & 1) != 0; }

// The glyphs from `at` stored into `cells` as far as `limit` or the first control byte:
// where they end.
const std::uint8_t* store_glyphs(const AnsiDialect& dialect, const std::uint8_t* at, const std::uint8_t* limit,
                                 TextCell* cells, std::uint8_t attribute)
{
#if defined(__SSE2__)
    static_assert(sizeof(TextCell) == 2);
    const __m128i attributes = _mm_set1_epi8(static_cast<char>(attribute));
    const __m128i below_32 = _mm_set1_epi8(static_cast<char>(-128 + 32)); // bytes biased by -128
    const __m128i bias = _mm_set1_epi8(static_cast<char>(-128));
    while (limit - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        int low = _mm_movemask_epi8(_mm_cmplt_epi8(_mm_xor_si128(bytes, bias), below_32));
        // Bytes below 32 that are glyphs (most of them, in art) do not end the run.
        for (int bits = low; bits != 0; bits &= bits - 1) {
            const int i = __builtin_ctz(static_cast<unsigned>(bits));
            if (!is_control(dialect, at[i])) low &= ~(1 << i);
        }
        if (low != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), _mm_unpacklo_epi8(bytes, attributes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 8), _mm_unpackhi_epi8(bytes, attributes));
        at += 16;
        cells += 16;
    }
#endif
    while (at < limit && !is_control(dialect, *at)) *cells++ = TextCell{*at++, attribute};
    return at;
}

// put_glyph for each glyph of the run starting at `from`, a row's stretch at a time;
// returns where the run ends.
const std::uint8_t* put_run(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, const std::uint8_t* from,
                            const std::uint8_t* end)
{
    if (!state.Wrap) { // a glyph in the last column stays there: the byte path's business
        ansi_interpret_byte(dialect, state, page, *from);
        return from + 1;
    }
    want_rgb(state, page);
    const std::uint8_t* at = from;
    for (;;) {
        const int column = page.Column0;
        const std::uint8_t* limit = end - at > page.Columns - column ? at + (page.Columns - column) : end;
        const std::uint8_t* stop = store_glyphs(dialect, at, limit, page_row(page, page.Row0) + column, state.Attribute);
        const int stored = static_cast<int>(stop - at);
        if (page.Rgb != nullptr) {
            CellRgb* rgb = page_rgb_row(page, page.Row0) + column;
            for (int i = 0; i < stored; ++i) rgb[i] = state.Colours;
        }
        at = stop;
        page.Column0 = column + stored;
        if (page.Column0 < page.Columns) break;
        // The last column was written: the wrap, or a new row at the bottom.
        page.Column0 = 0;
        state.RowEnteredByWrap = true;
        if (!cursor_to_next_row(dialect, state, page) || at == end || is_control(dialect, *at)) break;
    }
    state.PreviousChar = at[-1];
    return at;
}

void append_parameters(AnsiState& state, const std::uint8_t* from, const std::uint8_t* to)
{
    for (const std::uint8_t* c = from; c < to; ++c) state.AnsiParams.append(*c);
}

// The rest of an open sequence from `from`: its numbers in a tight loop, as far as the
// dialect's room for parameter bytes goes, then the final byte carried out. Any other
// byte goes through the byte path. Returns where the sequence ends, or `end`.
const std::uint8_t* sequence_run(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page,
                                 const std::uint8_t* from, const std::uint8_t* end)
{
    AnsiNumbers& numbers = state.Numbers;
    const std::uint8_t* at = from;
    for (;;) {
        const std::uint8_t* limit = end;
        if (dialect.MaxParameterBytes != 0 && end - at > dialect.MaxParameterBytes - state.ParameterBytes)
            limit = at + (dialect.MaxParameterBytes - state.ParameterBytes);
        const std::uint8_t* run = at;
        std::uint32_t piece = numbers.Piece;
        bool started = numbers.PieceStarted;
        while (at < limit) {
            const unsigned digit = *at - unsigned{'0'};
            if (digit <= 9) {
                piece = with_digit(piece, digit);
                started = true;
            } else if (dialect.SequenceBytes[*at] == AnsiSequenceByte::separator) {
                numbers.Piece = piece;
                end_number(dialect, numbers);
                piece = 0;
                started = false;
            } else {
                break;
            }
            ++at;
        }
        numbers.Piece = piece;
        numbers.PieceStarted = started;
        state.ParameterBytes += static_cast<int>(at - run);
        if (at == end) { // still open: the text is kept for the next piece
            append_parameters(state, run, at);
            if (at > from) state.PreviousChar = at[-1];
            return at;
        }
        const std::uint8_t c = *at++;
        if (dialect.SequenceBytes[c] == AnsiSequenceByte::final) {
            carry_out_final(dialect, state, page, c);
            state.PreviousChar = c;
            return at;
        }
        append_parameters(state, run, at - 1);
        ansi_interpret_byte(dialect, state, page, c);
        if (state.Mode != AnsiMode::sequence || state.Ended || page.Stopped) return at;
    }
}

} // namespace

void ansi_interpret_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    if (state.Ended || page.Stopped) return;
    switch (state.Mode) {
    case AnsiMode::text: text_byte(dialect, state, page, c); break;
    case AnsiMode::escape: escape_byte(dialect, state, page, c); break;
    case AnsiMode::escape_intermediate: escape_intermediate_byte(dialect, state, page, c); break;
    case AnsiMode::sequence: sequence_byte(dialect, state, page, c); break;
    }
    state.PreviousChar = c;
}

std::size_t ansi_interpret(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page,
                           std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* const begin = bytes.data();
    const std::uint8_t* const end = begin + bytes.size();
    const std::uint8_t* at = begin;
    while (at < end && !state.Ended && !page.Stopped) {
        if (state.Mode == AnsiMode::text) {
            const std::uint8_t c = *at;
            if (!is_control(dialect, c)) {
                at = put_run(dialect, state, page, at, end);
                continue;
            }
            if (dialect.Controls[c] == AnsiControl::escape && end - at >= 2 &&
                dialect.Escapes[at[1]] == AnsiEscape::sequence) { // a sequence starts
                begin_sequence(state);
                state.PreviousChar = at[1];
                at = sequence_run(dialect, state, page, at + 2, end);
                continue;
            }
        } else if (state.Mode == AnsiMode::sequence) {
            at = sequence_run(dialect, state, page, at, end);
            continue;
        }
        ansi_interpret_byte(dialect, state, page, *at++);
    }
    return static_cast<std::size_t>(at - begin);
}
