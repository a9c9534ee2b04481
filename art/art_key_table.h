// The art view's keys, as less has them, in one table: each row names its keys the way
// the help page shows them, the command they run and the help page's line for it (the
// table is the whole help page, headings and notes included). One
// engine walks it: a count typed before a key, the ':' and ESC prefixes, and the
// search prompt on the status line.
#pragma once

#include <span>
#include <string_view>

enum class ArtCommand {
    heading, // a heading of the help page, no keys
    note,    // a line of text on the help page, no keys
    row_down,
    row_up,
    window_down,
    window_up,
    half_down,
    half_up,
    top,
    end,
    percent,
    right,
    left,
    search_forward,
    search_back,
    next_match,
    previous_match,
    highlight,
    next_file,
    previous_file,
    first_file,
    facts,
    info,
    list,
    replay,
    pixels,
    help,
    repaint,
    quit,
};

struct ArtKeyEntry {
    // Blank-separated key names: a character ("j", "="), a control key ("^D"), a
    // named key ("Space", "Enter", "Tab", "Esc", "Down", "PgDn", "F1"...), a key after
    // ':' (":n") or after Escape ("ESC-(").
    std::string_view keys;
    ArtCommand command;
    std::string_view help;
};

std::span<const ArtKeyEntry> art_key_table();
