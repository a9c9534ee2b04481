// The ANSI interpreter: bytes with escape sequences carried out on a page (ansi_page.h)
// by the rules of a dialect (ansi_dialect.h). Its state outlives every call, so text
// may come in pieces of any size, cut anywhere. ansi_interpret_byte takes one byte;
// ansi_interpret a piece, a row's stretch of cells and a sequence's parameters at a
// time, with the same result: the differential fuzzer holds the two to that.
//
// Parameters are read as they come, into numbers, by one reader both paths share: a
// number ends at a separator, a sequence whose text ends in a separator has no empty
// number after it, and an empty number reads 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ansi_dialect.h"
#include "ansi_page.h"
#include "short_text.h"

enum class AnsiMode : std::uint8_t {
    text,
    escape,              // after ESC
    escape_intermediate, // ESC and intermediate bytes, waiting for the final byte
    sequence,            // after ESC [
};

// The numbers of the open sequence. A number past what is kept stays just past it, so
// that it can neither wrap nor be taken as in range.
struct AnsiNumbers {
    int Count = 0;
    std::uint32_t Piece = 0;   // the number being read
    bool PieceStarted = false; // it has digits
    std::array<std::int32_t, 256> Values{};
    int operator[](int index) const { return index < Count ? Values[static_cast<std::size_t>(index)] : 0; }
};

// The art dialect's pen: what SGR sets, from which each cell's attribute and 24-bit
// colours follow.
struct AnsiPen {
    std::uint8_t Foreground = 7; // attribute colours 0-7
    std::uint8_t Background = 0;
    bool Bright = false;           // bold: SGR 1, 22
    bool BrightForeground = false; // a bright colour of its own: SGR 90-97
    bool Blink = false;
    bool Reverse = false;
    bool Hidden = false;
    CellRgb Rgb{}; // as given, before reverse and hiding
    bool operator==(const AnsiPen&) const = default;
};

struct AnsiState {
    // As the release viewer's device names them.
    bool InSequence = false;       // ESC [ seen, final letter not yet
    ShortText AnsiParams{};        // the open sequence's parameter bytes; empty outside one
    std::uint8_t PreviousChar = 0; // the last byte taken
    std::int16_t SavedColumn = 0;  // position saved by "s", 1-based; 0: nothing saved
    std::int16_t SavedRow = 0;
    // The cursor came onto its row by the wrap at the end of the row above (or the new
    // row at the bottom right) and nothing has moved it to another row since.
    bool RowEnteredByWrap = false;

    AnsiMode Mode = AnsiMode::text;
    bool SequencePrivate = false; // the sequence began with < = > or ?
    bool SequenceIgnored = false; // it holds bytes this interpreter does not carry out
    int ParameterBytes = 0;       // of the open sequence
    AnsiNumbers Numbers;

    std::uint8_t Attribute = 7; // what cells are written in
    std::uint8_t NormalAttribute = 7;
    CellRgb Colours{};          // and their 24-bit colours
    AnsiPen Pen;
    bool Wrap = true;           // a glyph in the last column moves the cursor to the next row
    bool Ended = false;         // the text has ended (SUB in art): nothing more is taken
};

void ansi_interpret_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c);
// Every byte in turn, as ansi_interpret_byte; stops once the page is stopped or the
// text has ended. Returns the bytes taken.
std::size_t ansi_interpret(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page,
                           std::span<const std::uint8_t> bytes);
