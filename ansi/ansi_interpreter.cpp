// The interpreter's byte path: a state machine over AnsiMode that looks each byte up in
// the dialect's tables. It is the reference the piece path (ansi_piece_path.cpp) is
// held to, and what that path hands the unusual bytes to.
#include "ansi_interpreter.h"

#include "ansi_commands.h"
#include "ansi_sequence.h"

namespace {

// Interprets input one byte at a time, choosing a handler by state.Mode and the byte's action from
// the dialect's tables. Plain text goes to the page, ESC leads to the escape handler, and "["
// opens a sequence whose digits and separators collect in the state until a final byte carries it
// out. Everything needed between bytes lives in the state, so a sequence may be split across calls
// at any point. Controls met inside a sequence or after an ESC are passed back to the text
// handler.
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
        // Set before the byte is handled, because a control may itself change the mode and a later
        // assignment would undo that.
        state.Mode = AnsiMode::text;
        text_byte(dialect, state, page, c);
        break;
    // The mode stays escape, so in ESC ESC [ the first ESC is drawn and the second still opens a
    // sequence.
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
    // Also set first: if c is another ESC, text_byte puts the mode back to escape.
    state.Mode = AnsiMode::text;
    if (c < 0x30 || c > 0x7E) text_byte(dialect, state, page, c);
}

// Keeps the count that shows whether a private mark comes first, along with the parameter text
// itself.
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
    // Only parameter bytes count against the limit; a final byte is still accepted when the room
    // is used up.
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
    // The count is tested before this byte is added to it: ?7h is private, while 7?h is ignored as
    // a whole.
    case AnsiSequenceByte::private_mark: // only as the first byte; elsewhere the sequence is not ours
        (state.ParameterBytes == 0 ? state.SequencePrivate : state.SequenceIgnored) = true;
        note_parameter_byte(state, c);
        break;
    case AnsiSequenceByte::intermediate: state.SequenceIgnored = true; break;
    case AnsiSequenceByte::final: carry_out_final(dialect, state, page, c); break;
    // The mode and the numbers so far are kept: in the art dialect, ESC [ 3, a carriage return and
    // then C returns to column 0 and moves on to column 3.
    case AnsiSequenceByte::control: text_byte(dialect, state, page, c); break;
    case AnsiSequenceByte::ignored: break;
    case AnsiSequenceByte::escape:
        end_sequence(state);
        // Assigned after end_sequence, so that escape is the mode the next byte finds.
        state.Mode = AnsiMode::escape;
        break;
    case AnsiSequenceByte::dropped: end_sequence(state); break;
    }
}

} // namespace

void ansi_interpret_byte(const AnsiDialect& dialect, AnsiState& state, AnsiPage& page, std::uint8_t c)
{
    // Once the art has ended or the page has stopped, bytes are discarded and not even
    // PreviousChar changes.
    if (state.Ended || page.Stopped) return;
    switch (state.Mode) {
    case AnsiMode::text: text_byte(dialect, state, page, c); break;
    case AnsiMode::escape: escape_byte(dialect, state, page, c); break;
    case AnsiMode::escape_intermediate: escape_intermediate_byte(dialect, state, page, c); break;
    case AnsiMode::sequence: sequence_byte(dialect, state, page, c); break;
    }
    // Updated last, so while c is being handled PreviousChar still holds the byte before it.
    state.PreviousChar = c;
}
