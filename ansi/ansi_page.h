// The page an ANSI interpreter writes to: Rows rows of Columns cells with a cursor,
// owned by whoever shows them (the release viewer's text screen, the art view's
// canvas). The interpreter stores cells straight into the rows; when the cursor must
// go below the bottom row it asks the owner for a new row (NewRow), and the owner
// either scrolls (the top row leaves, and may be kept; the rows are a ring, so
// nothing is moved) or grows (the page moves down onto a new row of a taller canvas,
// so the row above stays where it is). An owner may refuse (the canvas is full): the
// page is then Stopped and the interpreter takes no more bytes.
//
// Every cell the interpreter touches is at a column 0 to Columns - 1 of a row 0 to
// Rows - 1; the cursor is kept in that range by every command.
#pragma once

#include <cstdint>

#include "text_screen.h"

// Widths a page may have (the art view's widest canvas).
constexpr int AnsiMaxColumns = 1000;

struct AnsiPage {
    TextCell* Cells = nullptr; // Rows x Columns: page row r is in slot (Top + r) mod Rows
    CellRgb* Rgb = nullptr;    // the slots' 24-bit colours, or nullptr while there are none
    int Columns = ScreenColumns;
    int Rows = ScreenRows;
    int Top = 0;               // the slot of page row 0
    int Column0 = 0;           // the cursor, 0-based
    int Row0 = 0;
    bool IceColours = false;   // bit 7 of an attribute is a bright background (a dialect may set it)
    bool Cleared = false;      // the whole page has been cleared at least once
    bool Stopped = false;      // the owner refused a row: nothing more is written
    // A new row at the bottom, every cell `blank` (and no 24-bit colour), the others
    // moved up one: false, with Stopped set, when the owner refuses.
    bool (*NewRow)(AnsiPage& page, TextCell blank) = nullptr;
    // Gives the page its Rgb plane (no colour anywhere) before the first 24-bit colour
    // is written; nullptr, or a plane left null: the colours stay in their attributes.
    void (*GiveRgb)(AnsiPage& page) = nullptr;
    // A bell to be sounded; nullptr: a silent page.
    void (*Bell)(AnsiPage& page) = nullptr;
    void* Owner = nullptr;     // for the owner's hooks
};

inline int page_slot(const AnsiPage& page, int row0)
{
    const int slot = page.Top + row0;
    return slot >= page.Rows ? slot - page.Rows : slot;
}
inline TextCell* page_row(const AnsiPage& page, int row0)
{
    return page.Cells + static_cast<std::ptrdiff_t>(page_slot(page, row0)) * page.Columns;
}
inline CellRgb* page_rgb_row(const AnsiPage& page, int row0)
{
    return page.Rgb + static_cast<std::ptrdiff_t>(page_slot(page, row0)) * page.Columns;
}

// NewRow for an owner whose rows are a ring: the top row's slot becomes the bottom row,
// blank. The row that leaves is at page_row(page, 0) until this is called.
void scroll_page_ring(AnsiPage& page, TextCell blank);
// Puts the ring back in order (Top 0), for an owner whose rows others read in place.
void straighten_page_ring(AnsiPage& page);
