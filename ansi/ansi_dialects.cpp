// The two dialects' tables.
#include "ansi_dialect.h"

#include <string_view>

namespace {

using Control = AnsiControl;
using Escape = AnsiEscape;
using Byte = AnsiSequenceByte;
using Command = AnsiCommand;

// Builds both dialects at compile time as lookup tables indexed by byte. Each builder fills a
// table with a default and then overwrites ranges and single bytes, so a later assignment wins and
// the order of the lines matters. The mask of control bytes and the table of commands are derived
// from the same data as the tables beside them, which keeps them in agreement; the mask has to be
// computed after the last control is set.
constexpr std::uint32_t control_bits(const std::array<AnsiControl, 32>& controls)
{
    std::uint32_t bits = 0;
    for (int c = 0; c < 32; ++c)
        if (controls[static_cast<std::size_t>(c)] != Control::glyph) bits |= 1u << c;
    return bits;
}

struct FinalEntry {
    char final;
    AnsiCommand command;
};

// Spreads a short list into a table indexed by the final byte. Each final must be below 128, and
// if a byte were listed twice the later entry would win.
template <std::size_t N>
constexpr std::array<AnsiCommand, 128> finals(const FinalEntry (&entries)[N])
{
    // Value-initialised to AnsiCommand::none, so a final byte without an entry carries out
    // nothing.
    std::array<AnsiCommand, 128> table{};
    for (const FinalEntry& entry : entries) table[static_cast<std::size_t>(entry.final)] = entry.command;
    return table;
}

constexpr AnsiDialect release_dialect()
{
    AnsiDialect dialect{};
    dialect.Controls.fill(Control::glyph); // a tab is a glyph too
    dialect.Controls[7] = Control::bell;
    dialect.Controls[8] = Control::backspace_up;
    dialect.Controls[10] = Control::line_feed;
    dialect.Controls[12] = Control::clear_page;
    dialect.Controls[13] = Control::carriage_return;
    dialect.Controls[27] = Control::escape;
    // Sets bits 7, 8, 10, 12, 13 and 27 here.
    dialect.ControlBits = control_bits(dialect.Controls);

    dialect.Escapes.fill(Escape::shown_with_byte);
    // An ESC before any byte below 32 disappears and that byte goes through Controls: ESC then 13
    // is just a carriage return, and ESC then 9 draws the glyph of 9.
    for (int c = 0; c < 32; ++c) dialect.Escapes[static_cast<std::size_t>(c)] = Escape::text;
    // Follows the loop because 27 is below 32 and would otherwise be set back to text.
    dialect.Escapes[27] = Escape::shown_again;
    dialect.Escapes['['] = Escape::sequence;

    constexpr FinalEntry entries[] = {
        // final  command
        {'A', Command::cursor_up},
        {'B', Command::cursor_down},
        {'C', Command::cursor_forward},
        {'D', Command::cursor_back},
        {'H', Command::position_on_page},
        {'f', Command::position_on_page},
        {'J', Command::clear_for_2},
        {'K', Command::erase_line_end},
        {'m', Command::rendition_1995},
        {'s', Command::save_position},
        {'u', Command::restore_position},
    };
    dialect.Finals = finals(entries);
    // Controls are dropped here as well, so a line feed inside a sequence ends it without moving
    // the cursor, unlike in the art dialect.
    dialect.SequenceBytes.fill(Byte::dropped); // "?", line ends and every other byte
    for (int c = '0'; c <= '9'; ++c) dialect.SequenceBytes[static_cast<std::size_t>(c)] = Byte::digit;
    dialect.SequenceBytes[';'] = Byte::separator;
    // Taken from the same list as Finals, so a letter added there is recognised as a final byte
    // here too.
    for (const FinalEntry& entry : entries) dialect.SequenceBytes[static_cast<std::size_t>(entry.final)] = Byte::final;
    // Ends the unfinished sequence but keeps the ESC, so in ESC [ 1 ESC [ 2 J the second sequence
    // still clears the page.
    dialect.SequenceBytes[27] = Byte::escape;

    dialect.MaxParameterBytes = 255;
    dialect.SixteenBitNumbers = true;
    dialect.CountMask = 0xFF;
    dialect.RowsTakeTheAttribute = true;
    return dialect;
}

constexpr AnsiDialect art_dialect()
{
    AnsiDialect dialect{};
    dialect.Controls.fill(Control::glyph); // the bell, the form feed and the rest are glyphs
    dialect.Controls[8] = Control::backspace;
    dialect.Controls[9] = Control::tab;
    dialect.Controls[10] = Control::new_line;
    dialect.Controls[13] = Control::carriage_return;
    dialect.Controls[26] = Control::end_of_text;
    dialect.Controls[27] = Control::escape;
    dialect.ControlBits = control_bits(dialect.Controls);

    // ESC then a byte, as a terminal's parser reads it: the few it acts on, the rest
    // consumed; ESC then a control or a byte past 127 is dropped before it.
    dialect.Escapes.fill(Escape::text);
    // These go on to a final byte: ESC ( B is consumed as three bytes and draws nothing.
    for (int c = 0x20; c <= 0x2F; ++c) dialect.Escapes[static_cast<std::size_t>(c)] = Escape::intermediate;
    // This range also covers "[", "7" and "8", so their own entries must come after it.
    for (int c = 0x30; c <= 0x7F; ++c) dialect.Escapes[static_cast<std::size_t>(c)] = Escape::consumed;
    dialect.Escapes[27] = Escape::restart;
    dialect.Escapes['['] = Escape::sequence;
    dialect.Escapes['7'] = Escape::save_position;
    dialect.Escapes['8'] = Escape::restore_position;

    constexpr FinalEntry entries[] = {
        // final  command
        {'A', Command::cursor_up},
        {'B', Command::cursor_down},
        {'C', Command::cursor_forward},
        {'D', Command::cursor_back},
        {'E', Command::next_line},
        {'F', Command::previous_line},
        {'G', Command::column_absolute},
        {'H', Command::position},
        {'I', Command::tab_forward},
        {'J', Command::erase_display},
        {'K', Command::erase_line},
        {'L', Command::insert_lines},
        {'M', Command::delete_lines},
        {'P', Command::delete_cells},
        {'S', Command::scroll_up},
        {'T', Command::scroll_down},
        {'X', Command::erase_cells},
        {'@', Command::insert_cells},
        {'`', Command::column_absolute},
        {'a', Command::cursor_forward},
        {'d', Command::row_absolute},
        {'e', Command::cursor_down},
        {'f', Command::position},
        {'h', Command::set_mode},
        {'l', Command::reset_mode},
        {'m', Command::rendition},
        {'s', Command::save_position},
        {'t', Command::true_colour},
        {'u', Command::restore_position},
    };
    dialect.Finals = finals(entries);
    // Inside a sequence, as ECMA-48 lays its bytes out; controls act on the way, a glyph
    // byte below 32 is skipped as a terminal skips it.
    dialect.SequenceBytes.fill(Byte::dropped);
    // Derived from Controls, so a byte made a control above also acts inside a sequence without a
    // second edit.
    for (int c = 0; c < 32; ++c)
        dialect.SequenceBytes[static_cast<std::size_t>(c)] =
            dialect.Controls[static_cast<std::size_t>(c)] == Control::glyph ? Byte::ignored : Byte::control;
    // The loop has just marked 27 as a control; left so, it would change the mode without ending
    // the sequence that is open.
    dialect.SequenceBytes[27] = Byte::escape;
    for (int c = 0x20; c <= 0x2F; ++c) dialect.SequenceBytes[static_cast<std::size_t>(c)] = Byte::intermediate;
    for (int c = '0'; c <= '9'; ++c) dialect.SequenceBytes[static_cast<std::size_t>(c)] = Byte::digit;
    // A colon is treated exactly like a semicolon, so 38:5:1 and 38;5;1 give the same numbers.
    dialect.SequenceBytes[':'] = Byte::separator;
    dialect.SequenceBytes[';'] = Byte::separator;
    for (int c = '<'; c <= '?'; ++c) dialect.SequenceBytes[static_cast<std::size_t>(c)] = Byte::private_mark;
    // Every byte of this range ends a sequence, listed above or not: Z has no entry, so it is
    // consumed and its command is none.
    for (int c = 0x40; c <= 0x7E; ++c) dialect.SequenceBytes[static_cast<std::size_t>(c)] = Byte::final;
    dialect.SequenceBytes[0x7F] = Byte::ignored;

    dialect.MaxParameterBytes = 0;
    dialect.SixteenBitNumbers = false;
    dialect.CountMask = 0xFFFF;
    dialect.RowsTakeTheAttribute = false;
    return dialect;
}

// The piece path reads numbers that ";" separates in place.
static_assert(release_dialect().SequenceBytes[';'] == Byte::separator);
// Fails the build if a change to either table gives ";" another meaning, which the piece path
// could not follow.
static_assert(art_dialect().SequenceBytes[';'] == Byte::separator);

} // namespace

// constinit guarantees that the tables are ready before any dynamic initialisation, so start-up
// code elsewhere can use them.
constinit const AnsiDialect ReleaseDialect = release_dialect();
constinit const AnsiDialect ArtDialect = art_dialect();
