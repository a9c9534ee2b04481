/*
 * Holds the key bindings and the help text as plain data, with no logic of its own. The engine in
 * art_keys.cpp splits each keys string at its blanks and files every name under its prefix and its
 * character or scan code, so a key is bound or moved to another command by editing its row alone.
 * Rows with an empty keys string bind nothing: the walk over their names ends before it starts,
 * and they are there for their text. Capitals and small letters are different keys, as n and N
 * show.
 */
#include "art_key_table.h"

namespace {

// clang-format off
constexpr ArtKeyEntry KeyTable[] = {
    // keys                            command                       help
    {"",                               ArtCommand::note,             "N is a number typed before a key: 50g goes to row 50, 3n to the third match."},
    {"",                               ArtCommand::heading,          "Moving"},
    {"j e ^N ^E Enter Down",           ArtCommand::row_down,         "Forward one row (or N rows)."},
    {"k y ^P ^Y ^K Up",                ArtCommand::row_up,           "Back one row (or N rows)."},
    {"f Space ^F ^V PgDn",             ArtCommand::window_down,      "Forward one window (or N rows)."},
    {"b ^B ESC-v PgUp",                ArtCommand::window_up,        "Back one window (or N rows)."},
    {"d ^D",                           ArtCommand::half_down,        "Forward half a window (and set half a window to N)."},
    {"u ^U",                           ArtCommand::half_up,          "Back half a window (and set half a window to N)."},
    {"g < ESC-< Home",                 ArtCommand::top,              "Go to the first row (or row N)."},
    {"G > ESC-> End",                  ArtCommand::end,              "Go to the last row (or row N)."},
    {"p %",                            ArtCommand::percent,          "Go to N per cent of the way down."},
    {"Right ESC-)",                    ArtCommand::right,            "Right half a window's width (or N columns)."},
    {"Left ESC-(",                     ArtCommand::left,             "Left half a window's width (or N columns)."},
    {"",                               ArtCommand::heading,          "Searching"},
    {"/",                              ArtCommand::search_forward,   "Search forward for the (N-th) row holding the text."},
    {"?",                              ArtCommand::search_back,      "Search back for the (N-th) row holding the text."},
    {"n",                              ArtCommand::next_match,       "Repeat the last search (for the N-th match)."},
    {"N",                              ArtCommand::previous_match,   "Repeat the last search the other way."},
    {"ESC-u",                          ArtCommand::highlight,        "Stop highlighting the matches, or start again."},
    {"",                               ArtCommand::note,             "The text is found as the screen shows it, within a row; letter case counts"},
    {"",                               ArtCommand::note,             "only when the text holds a capital. While it is typed, Backspace takes back a"},
    {"",                               ArtCommand::note,             "character, Escape gives up, Enter with nothing typed looks for the last again."},
    {"",                               ArtCommand::heading,          "Files"},
    {":n",                             ArtCommand::next_file,        "The next file named (or the N-th next)."},
    {":p",                             ArtCommand::previous_file,    "The previous file named (or the N-th before)."},
    {":x",                             ArtCommand::first_file,       "The first file named (or the N-th)."},
    {"= ^G :f",                        ArtCommand::facts,            "The file's facts on the status line."},
    {"i Tab",                          ArtCommand::info,             "The SAUCE record: title, author, group, comments."},
    {"l",                              ArtCommand::list,             "A list of the files (a pack's members) to pick from."},
    {"B",                              ArtCommand::replay,           "Play it as a modem brings it (14400 baud, or --baud)."},
    {"",                               ArtCommand::note,             "While it plays, + and - double and halve the rate; another key stops."},
    {"",                               ArtCommand::heading,          "And"},
    {"P",                              ArtCommand::pixels,           "The art as pixels, where the terminal has them."},
    {"h H F1",                         ArtCommand::help,             "This page."},
    {"r ^R ^L",                        ArtCommand::repaint,          "Draw the screen again."},
    {"q Q :q :Q Esc",                  ArtCommand::quit,             "Leave (from this page: back to the file)."},
    {"",                               ArtCommand::note,             ""},
    {"",                               ArtCommand::note,             "The mouse wheel scrolls three rows a notch."},
    {"",                               ArtCommand::note,             "vistrel +N FILE opens each file at row N (+G at its end, +/TEXT at a match);"},
    {"",                               ArtCommand::note,             "vistrel - shows what comes on standard input."},
};
// clang-format on

} // namespace

// The span looks into a constant array that lasts as long as the program, so callers may keep it
// and the string views inside. Names must follow the forms binding_of reads: one character, ^ and
// a capital, ':' and a character, ESC- and a character, or a name listed in NamedKeys. A new
// longer name has to be added to NamedKeys first, as one it does not hold is bound by its first
// letter. A key should stand in one row only, because a later row takes it from an earlier one.
std::span<const ArtKeyEntry> art_key_table() { return KeyTable; }
