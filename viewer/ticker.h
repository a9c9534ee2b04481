// The ticker of row 23 of the list screen: a comet of five characters that travels
// across columns 12-61 and uncovers a fixed text in place, 50 characters a sweep,
// white at its head, fading through grey and red, erased behind its tail. It also
// paces the key loop: a call returns at the end of a sweep or after the step in which
// a key came.
#pragma once

#include <array>
#include <string_view>

#include "colours.h"

struct TickerState {
    int TickerColumn = 1; // the step within the sweep, 1-50
    int TickerPos = -4;   // the text index of the comet's leftmost character
    int TickerSweep = 1;
};

constexpr int TickerRow = 23;
constexpr int TickerStepWaitMs = 15; // after each of the comet's five places

// From the comet's oldest character to its newest.
constexpr std::array<int, 5> TickerRamp = {Colour::LightRed, Colour::Red, Colour::LightGrey, Colour::LightGrey,
                                          Colour::White};

// One line per sweep: the first sweep shows characters 1-45, each later one the next
// 50, so no word is split between sweeps. The last two characters are never shown.
constexpr std::string_view TickerText =
    "   "
    "Welcome to vistrel, Zol's release viewer! "
    "Pick a file with the arrow keys, press Enter to   "
    "read it and Escape to come back to this list. The "
    "release brings you the art, music and words of Zol"
    "- ANSI pieces, tracked tunes, poems and an nfo or "
    "two, all made for the love of the scene. Do you   "
    "draw, track, code or write? Then Zol wants you!   "
    "Run zolapp, choose the application that fits you  "
    "and fill in its form. It writes a file named after"
    "your initials, such as XY-ART.APP. Send that file "
    "to us together with samples of your work and we   "
    "will be in touch soon. Thanks for watching, and   "
    "greets to all our friends out there. See you in   "
    "the next Zol release... bye now!"
    "                    ";
static_assert(TickerText.size() == 697);

void run_ticker(TickerState& ticker);
