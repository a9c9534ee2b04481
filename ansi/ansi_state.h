// The interpreter's state between bytes (ansi_interpreter.h): where its parser is, the
// numbers of an open sequence, the pen cells are written in, the saved position and
// the modes. Plain data, kept by each page's owner and copied freely.
#pragma once

#include <array>
#include <cstdint>

#include "short_text.h"
#include "text_screen.h"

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
    // The colours as set, with bright (bit 3) and blink (bit 7), before reverse and hiding.
    std::uint8_t Attribute = 7;
    std::uint8_t Flags = 0; // PenBrightForeground, PenReverse, PenHidden
    CellRgb Rgb{};          // as given, before reverse and hiding
    bool operator==(const AnsiPen&) const = default;
};
constexpr std::uint8_t PenBrightForeground = 1; // a bright colour of its own (SGR 90-97), not bold
constexpr std::uint8_t PenReverse = 2;
constexpr std::uint8_t PenHidden = 4;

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
