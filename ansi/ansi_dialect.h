// What each byte does, as data: a dialect is a table of what each control byte does
// in text, what ESC and the byte after it do, what each byte does inside a sequence
// (ESC [ parameters final), what each final byte carries out, and a few rules for
// numbers and rows. One interpreter (ansi_interpreter.h) walks either of two:
//
//   ReleaseDialect  the release viewer's 1995 ANSI device: A-D, H/f, J (2 only), K, m,
//                   s, u; any other byte ends a sequence and is dropped (so "?" does);
//                   ESC not followed by "[" shows as its glyph; a form feed clears the
//                   page; counts and positions use their low 8 bits, a position off the
//                   page is ignored; rows scroll in with the writing attribute.
//   ArtDialect      what ansilove, libvterm and terminals agree on for art: private and
//                   intermediate sequences are consumed (?7h/?7l wrap, ?33h/?33l iCE
//                   colours, the rest ignored); CR, LF (a new line), BS, TAB, ESC and
//                   SUB (the end of the art) are controls and every other C0 byte is a
//                   glyph; the ECMA-48 cursor, erase, insert, delete and scroll set;
//                   moves and positions clamped to the page; 24-bit colour (SGR 38/48
//                   and ESC[0|1;R;G;Bt); rows come in blank, light grey on black.
#pragma once

#include <array>
#include <cstdint>

// What a byte below 32 does in text.
enum class AnsiControl : std::uint8_t {
    glyph,           // drawn as its code page 437 glyph
    bell,            // the page's bell
    backspace,       // one cell back; nothing at the left edge
    backspace_up,    // one cell back; at the left edge the last column of the row above
    tab,             // to the next multiple of 8, at most the last column
    line_feed,       // one row down in the same column; a new row at the bottom
    new_line,        // column 1 of the next row: a line feed that returns too
    carriage_return, // column 1
    clear_page,      // the page cleared in the writing attribute, the cursor home
    escape,          // an escape sequence begins
    end_of_text,     // the art ends: nothing after it is interpreted
};

// What ESC followed by a byte does (outside a sequence).
enum class AnsiEscape : std::uint8_t {
    sequence,         // "[": a sequence begins
    text,             // the ESC is dropped; the byte is taken as text (a control acts)
    shown_again,      // a second ESC: the first shows as its glyph, the second waits
    restart,          // a second ESC: the first is dropped, the second waits
    shown_with_byte,  // the ESC shows as its glyph, then the byte
    consumed,         // ESC and the byte are one escape sequence, ignored
    intermediate,     // an escape sequence goes on to its final byte, then is ignored
    save_position,    // ESC 7
    restore_position, // ESC 8
};

// What a byte does inside a sequence.
enum class AnsiSequenceByte : std::uint8_t {
    digit,        // 0-9 of a number
    separator,    // ends a number
    private_mark, // < = > ?: a private sequence when first, else an ignored one
    intermediate, // 0x20-0x2F: a sequence this interpreter ignores
    final,        // ends the sequence, which carries out its command
    control,      // acts as in text; the sequence goes on
    ignored,      // nothing; the sequence goes on
    escape,       // ends the sequence, dropped; an escape sequence begins
    dropped,      // ends the sequence; the byte is dropped
};

// What a sequence carries out.
enum class AnsiCommand : std::uint8_t {
    none,
    cursor_up,        // A; counts below 1 are 1
    cursor_down,      // B, e
    cursor_forward,   // C, a
    cursor_back,      // D
    next_line,        // E: down, to column 1
    previous_line,    // F: up, to column 1
    column_absolute,  // G, `
    row_absolute,     // d
    position,         // H, f: row then column, clamped to the page
    position_on_page, // H, f: row then column; a position off the page is ignored
    tab_forward,      // I: that many tab stops
    erase_display,    // J: 0 to the end, 1 from the top, 2 all (the cursor home)
    clear_for_2,      // J: only 2 clears the page, the cursor home
    erase_line,       // K: 0 to the end, 1 from the start, 2 all
    erase_line_end,   // K: to the end, whatever the parameters say
    insert_lines,     // L
    delete_lines,     // M
    insert_cells,     // @
    delete_cells,     // P
    erase_cells,      // X
    scroll_up,        // S
    scroll_down,      // T
    rendition,        // m: the art pen (colours, bright, blink, reverse, hidden, 24-bit)
    rendition_1995,   // m: the 1995 attribute changes
    save_position,    // s
    restore_position, // u
    set_mode,         // h: private modes 7 (wrap) and 33 (iCE colours)
    reset_mode,       // l
    true_colour,      // t: ESC[0;R;G;Bt background, ESC[1;R;G;Bt foreground
};

struct AnsiDialect {
    std::array<AnsiControl, 32> Controls;
    std::array<AnsiEscape, 256> Escapes;
    std::array<AnsiSequenceByte, 256> SequenceBytes;
    std::array<AnsiCommand, 128> Finals;
    // Bytes below 32 that are not glyphs, one bit each: what ends a run of cells.
    std::uint32_t ControlBits = 0;
    // Parameter bytes a sequence holds at most: one more ends it and is dropped (0: any).
    int MaxParameterBytes = 0;
    // A number is its low 16 bits as a signed value, 0 past the signed 32-bit range;
    // otherwise numbers stop at 65535.
    bool SixteenBitNumbers = false;
    // Counts and the parts of a position use only these bits (0xFF: 256 moves by 0).
    int CountMask = 0xFFFF;
    // A row that comes in at the bottom is blank in the writing attribute; otherwise
    // light grey on black.
    bool RowsTakeTheAttribute = false;
};

extern const AnsiDialect ReleaseDialect;
extern const AnsiDialect ArtDialect;
