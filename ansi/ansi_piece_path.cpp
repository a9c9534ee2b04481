// The interpreter's piece path: the result of the byte path, faster. A run of glyphs is
// stored a row's stretch at a time (sixteen cells at a time where the processor has
// SSE2); text, line ends and sequences of short numbers (colours, cursor moves,
// positions, erases) go through one loop that keeps the cursor at hand and reads each
// sequence in place, carrying out an "m" as its numbers come; other sequences have
// their numbers read in a tight loop with the one reader (ansi_sequence.h). Anything
// unusual goes through the byte path.
#include <algorithm>
#include <bit>
#include <cstring>

#include "ansi_commands.h"
#include "ansi_interpreter.h"
#include "ansi_rendition.h"
#include "ansi_sequence.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool is_control(const AnsiDialect& dialect, std::uint8_t c) { return c < 32 && ((dialect.ControlBits >> c) & 1) != 0; }

#if defined(__SSE2__)
// The glyphs among the 16 bytes at `at` up to the first control byte stored into the
// cells from `cells` (16 of which are the row's): how many. The cells past the run keep
// what they hold, blended back in, so that a run of any length is one pair of stores
// and no loop whose end the processor must guess.
int store_glyph_block(const AnsiDialect& dialect, const std::uint8_t* at, TextCell* cells, std::uint8_t attribute)
{
    static_assert(sizeof(TextCell) == 2);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i below_32 = _mm_set1_epi8(static_cast<char>(-128 + 32)); // bytes biased by -128
    const __m128i bias = _mm_set1_epi8(static_cast<char>(-128));
    int count = 16;
    // Bytes below 32 that are the dialect's glyphs (the art dialect's bell and form
    // feed, the 1995 one's tab) do not end the run.
    for (int bits = _mm_movemask_epi8(_mm_cmplt_epi8(_mm_xor_si128(bytes, bias), below_32)); bits != 0; bits &= bits - 1) {
        const int i = __builtin_ctz(static_cast<unsigned>(bits));
        if (is_control(dialect, at[i])) {
            count = i;
            break;
        }
    }
    const __m128i attributes = _mm_set1_epi8(static_cast<char>(attribute));
    __m128i first = _mm_unpacklo_epi8(bytes, attributes);
    __m128i second = _mm_unpackhi_epi8(bytes, attributes);
    auto* const to = reinterpret_cast<__m128i*>(cells);
    if (count < 16) {
        const __m128i taken = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(count)),
                                             _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
        const __m128i first_taken = _mm_unpacklo_epi8(taken, taken);
        const __m128i second_taken = _mm_unpackhi_epi8(taken, taken);
        first = _mm_or_si128(_mm_and_si128(first_taken, first), _mm_andnot_si128(first_taken, _mm_loadu_si128(to)));
        second = _mm_or_si128(_mm_and_si128(second_taken, second), _mm_andnot_si128(second_taken, _mm_loadu_si128(to + 1)));
    }
    _mm_storeu_si128(to, first);
    _mm_storeu_si128(to + 1, second);
    return count;
}
#endif

// The glyphs from `at` stored into `cells` as far as `limit` or the first control byte:
// where they end.
const std::uint8_t* store_glyphs(const AnsiDialect& dialect, const std::uint8_t* at, const std::uint8_t* limit,
                                 TextCell* cells, std::uint8_t attribute)
{
#if defined(__SSE2__)
    while (limit - at >= 16) {
        const int count = store_glyph_block(dialect, at, cells, attribute);
        at += count;
        cells += count;
        if (count < 16) return at;
    }
#endif
    // The cell as one 16-bit store (its glyph the low byte): built a byte at a time, it
    // stalls on every store.
    static_assert(std::endian::native == std::endian::little);
    const auto high = static_cast<std::uint16_t>(attribute << 8);
    for (; at < limit && !is_control(dialect, *at); ++at, ++cells) {
        const auto cell = static_cast<std::uint16_t>(high | *at);
        std::memcpy(static_cast<void*>(cells), &cell, sizeof cell);
    }
    return at;
}

// The 24-bit colours of the cells just stored, where the page has the plane.
void store_colours(CellRgb colours, CellRgb* rgb, int count)
{
    if (rgb == nullptr) return;
    for (int i = 0; i < count; ++i) rgb[i] = colours;
}

// A sequence is read in place, without the reader's bookkeeping between bytes, when it
// has at most InPlaceNumbers numbers of at most three digits each, read a number at a
// time, or, after a number of three digits (24-bit colours), the rest of them marked
// at once in the MarkedBytes that follow. The piece must hold InPlaceBytes for either.
constexpr int InPlaceNumbers = 16;
constexpr int MarkedBytes = 32;
constexpr std::ptrdiff_t InPlaceBytes = 2 + InPlaceNumbers * 4 + MarkedBytes + 3;

// The parameters from `q`, as far as MarkedBytes, a bit a byte: where the semicolons are,
// and how many bytes come before the first that is neither a digit nor a semicolon
// (MarkedBytes when all are).
struct ParameterMarks {
    std::uint32_t semicolons = 0;
    int length = 0;
};

ParameterMarks mark_parameters(const std::uint8_t* q)
{
    std::uint32_t semicolons = 0;
    std::uint32_t others = 0; // neither a digit nor a semicolon
#if defined(__SSE2__)
    for (int half = 0; half < 2; ++half) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16 * half));
        const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset); // 0-9 past '0'
        const __m128i semicolon = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(';'));
        semicolons |= static_cast<std::uint32_t>(_mm_movemask_epi8(semicolon)) << (16 * half);
        others |= (~static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(digit, semicolon))) & 0xFFFF) << (16 * half);
    }
#else
    for (int i = 0; i < MarkedBytes; ++i) {
        if (q[i] == ';')
            semicolons |= std::uint32_t{1} << i;
        else if (q[i] < '0' || q[i] > '9')
            others |= std::uint32_t{1} << i;
    }
#endif
    return {semicolons, std::countr_zero(std::uint64_t{others} | std::uint64_t{1} << MarkedBytes)};
}

// The number of the `digits` digits (0-3) at `q`, without a branch on how many: the
// four bytes from `q` (the first digit the low byte) as values 0-9, shifted so that the
// digits are the top bytes, added up in pairs and the pairs in turn (d0 d1 d2 d3 is
// (d0 * 10 + d1) * 100 + d2 * 10 + d3). No digits read 0, as an empty number does.
unsigned number_of_digits(const std::uint8_t* q, int digits)
{
    std::uint32_t word = 0;
    std::memcpy(&word, q, sizeof word);
    const auto top = static_cast<std::uint32_t>(std::uint64_t{word ^ 0x30303030u} << (8 * (4 - digits)));
    const std::uint32_t pairs = (top * 10 + (top >> 8)) & 0x00FF00FFu;
    return (pairs * 100 + (pairs >> 16)) & 0xFFFFu;
}

void end_numbers_in_place(AnsiNumbers& numbers, int count)
{
    numbers.Count = count;
    numbers.Piece = 0;
    numbers.PieceStarted = false;
}

// The numbers from `q` on, after the `count` read, found from their marks: none waits
// for the length of the one before it, which the processor cannot guess in 24-bit
// colours. Where they end, or nullptr for a shape not read in place. Out of line, so
// that the text loop, which seldom comes here, keeps its registers.
[[gnu::noinline]] const std::uint8_t* read_marked_numbers(const std::uint8_t* q, AnsiNumbers& numbers, int count)
{
    const ParameterMarks marks = mark_parameters(q);
    if (marks.length == MarkedBytes) return nullptr;
    int start = 0;
    const auto number_to = [&](int end) {
        if (end - start > 3) return false;
        numbers.Values[static_cast<std::size_t>(count++)] = static_cast<std::int32_t>(number_of_digits(q + start, end - start));
        start = end + 1;
        return true;
    };
    for (std::uint32_t bits = marks.semicolons & ((std::uint32_t{1} << marks.length) - 1); bits != 0; bits &= bits - 1)
        if (!number_to(std::countr_zero(bits))) return nullptr;
    if (marks.length > start && !number_to(marks.length)) return nullptr; // a last number with digits
    end_numbers_in_place(numbers, count);
    return q + marks.length;
}

// The numbers of the sequence whose parameters start at `q` read into `numbers`, as
// the one reader reads them (both dialects end a number at ";"; a number of at most
// three digits is its value in either), each handed to `take` as it is read until it
// says that it needs no more (true): where they end (at a longer number's fourth digit or
// another separator, neither of them a final byte), or nullptr for a shape not read in
// place. After a number of three digits, or once `take` needs no more, the rest are read
// by their marks: their lengths, which the processor cannot guess, then cost no branch.
template <typename Take>
const std::uint8_t* read_numbers_in_place(const std::uint8_t* q, AnsiNumbers& numbers, Take take)
{
    const auto digit = [](std::uint8_t c) { return static_cast<unsigned>(c - '0'); };
    int count = 0;
    for (;;) {
        unsigned value = digit(q[0]);
        bool three_digits = false;
        if (value <= 9) { // a number: its digits unrolled, one branch each (a fourth ends the shape)
            ++q;
            if (digit(*q) <= 9) {
                value = value * 10 + digit(*q++);
                if (digit(*q) <= 9) {
                    value = value * 10 + digit(*q++);
                    three_digits = true;
                }
            }
        } else if (*q == ';') {
            value = 0; // an empty number before a separator
        } else {
            break; // after a separator (or none at all), no number
        }
        numbers.Values[static_cast<std::size_t>(count++)] = static_cast<std::int32_t>(value);
        const bool taken_all = take(value);
        if (*q != ';') break;
        ++q;
        if (three_digits || taken_all) {
            q = read_marked_numbers(q, numbers, count);
            if (q != nullptr && !taken_all)
                for (int i = count; i < numbers.Count; ++i)
                    if (take(static_cast<unsigned>(numbers.Values[static_cast<std::size_t>(i)]))) break;
            return q;
        }
        if (count == InPlaceNumbers) return nullptr;
    }
    end_numbers_in_place(numbers, count);
    return q;
}

// The text loop: runs of glyphs, carriage returns, line feeds and the sequences of
// numbers it can read in place, the cursor and its row kept in locals. It stops at the
// end, or before a byte the rest of the path takes: another control, a sequence of
// another shape or one this piece does not hold whole. Returns where it stopped.
const std::uint8_t* text_run(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, const std::uint8_t* at,
                             const std::uint8_t* end)
{
    if (!state.Wrap) return at; // a glyph in the last column stays there: the byte path's business
    const std::uint8_t* const from = at;
    const bool line_feed_returns = dialect.Controls[10] == AnsiControl::new_line;
    const bool line_feed = line_feed_returns || dialect.Controls[10] == AnsiControl::line_feed;
    const bool carriage_return = dialect.Controls[13] == AnsiControl::carriage_return;
    const bool forward = dialect.Finals['C'] == AnsiCommand::cursor_forward;
    const bool true_colour = dialect.Finals['t'] == AnsiCommand::true_colour;
    const bool art_rendition = dialect.Finals['m'] == AnsiCommand::rendition;
    int column = page.Column0;
    int row = page.Row0;
    TextCell* cells = page_row(page, row);
    CellRgb* rgb = page.Rgb != nullptr ? page_rgb_row(page, row) : nullptr;
    const auto reload_row = [&] {
        cells = page_row(page, row);
        rgb = page.Rgb != nullptr ? page_rgb_row(page, row) : nullptr;
    };
    // The cursor onto the next row, or a new row at the bottom: false when the page stopped.
    const auto next_row = [&] {
        if (row < page.Rows - 1) {
            ++row;
        } else {
            page.Column0 = column;
            page.Row0 = row;
            if (!page.NewRow(page, dialect.RowsTakeTheAttribute ? TextCell{32, state.Attribute} : TextCell{32, 7}))
                return false;
        }
        reload_row();
        return true;
    };
    AnsiNumbers& numbers = state.Numbers;
    while (at < end) {
        const std::uint8_t c = *at;
        if (!is_control(dialect, c)) {
            if (rgb == nullptr && state.Colours != CellRgb{}) {
                want_rgb(state, page);
                reload_row();
            }
            const std::uint8_t* limit = end - at > page.Columns - column ? at + (page.Columns - column) : end;
            const std::uint8_t* stop = store_glyphs(dialect, at, limit, cells + column, state.Attribute);
            store_colours(state.Colours, rgb != nullptr ? rgb + column : nullptr, static_cast<int>(stop - at));
            column += static_cast<int>(stop - at);
            at = stop;
            if (column == page.Columns) { // the last column was written: the wrap
                column = 0;
                state.RowEnteredByWrap = true;
                if (!next_row()) break;
            }
            continue;
        }
        if (c == 27) {
            if (end - at < InPlaceBytes || dialect.Escapes[at[1]] != AnsiEscape::sequence) break;
            // Each number is carried out on the pen in hand as it is read, in case the
            // sequence is an "m", as most in art are: a second walk over the numbers
            // would cost as much as the first. A special number (38, 48, 100-107)
            // leaves the "m" to set_art_rendition, which reads the numbers after it, so
            // those are read by their marks alone.
            ArtPenInHand pen = pen_in_hand(state.Pen);
            bool pen_special = false;
            int attribute = state.Attribute;
            const std::uint8_t* const parameters = at + 2;
            const std::uint8_t* q = read_numbers_in_place(parameters, numbers, [&](unsigned number) {
                if (!art_rendition) {
                    attribute = attribute_1995(attribute, static_cast<std::int32_t>(number));
                    return false;
                }
                pen_special = change_art_pen(pen, number);
                return pen_special;
            });
            if (q == nullptr) break;
            const std::uint8_t final = *q;
            if (dialect.SequenceBytes[final] != AnsiSequenceByte::final) break; // the rest of the path's
            state.ParameterBytes = static_cast<int>(q - parameters);
            at = q + 1;
            if (final == 'm') {
                if (numbers.Count == 0 || pen_special) { // a reset, or a special number
                    if (art_rendition)
                        set_art_rendition(state);
                    else
                        set_rendition_1995(state);
                } else if (art_rendition) {
                    set_art_pen(state, pen);
                } else {
                    state.Attribute = static_cast<std::uint8_t>(attribute);
                }
            } else if (final == 't' && true_colour) { // 24-bit colours change the pen alone
                set_true_colour(state);
            } else if (final == 'C' && forward) { // forward, clamped at the right edge; a count below 1 is 1
                const int count_given = numbers[0] < 1 ? 1 : numbers[0];
                column = std::min(column + (count_given & dialect.CountMask), page.Columns - 1);
            } else { // any other command, on the page as it stands
                page.Column0 = column;
                page.Row0 = row;
                carry_out_command(dialect, state, page, final < 128 ? dialect.Finals[final] : AnsiCommand::none);
                column = page.Column0;
                row = page.Row0;
                reload_row();
                if (page.Stopped) break;
            }
            continue;
        }
        if (c == 13 && carriage_return) {
            column = 0;
            ++at;
            continue;
        }
        if (c == 10 && line_feed) {
            if (line_feed_returns) column = 0;
            state.RowEnteredByWrap = false;
            ++at;
            if (!next_row()) break;
            continue;
        }
        break;
    }
    page.Column0 = column;
    page.Row0 = row;
    if (at > from) state.PreviousChar = at[-1];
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
        if (c == 'm' && !state.SequencePrivate && !state.SequenceIgnored) { // most sequences in art
            end_numbers(dialect, numbers);
            if (dialect.Finals['m'] == AnsiCommand::rendition)
                set_art_rendition(state);
            else
                set_rendition_1995(state);
            end_sequence(state);
            state.PreviousChar = c;
            return at;
        }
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

std::size_t ansi_interpret(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page,
                           std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* const begin = bytes.data();
    const std::uint8_t* const end = begin + bytes.size();
    const std::uint8_t* at = begin;
    while (at < end && !state.Ended && !page.Stopped) {
        if (state.Mode == AnsiMode::text) {
            at = text_run(dialect, state, page, at, end);
            if (at == end || page.Stopped) break;
            if (*at < 32 && dialect.Controls[*at] == AnsiControl::escape && end - at >= 2 &&
                dialect.Escapes[at[1]] == AnsiEscape::sequence) { // a sequence the text loop does not read in place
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
