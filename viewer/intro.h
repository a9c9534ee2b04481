// The intro before the list screen, in text characters alone: two three-row bars part
// around a version line to uncover eight lines of verse, hold until a key, and close
// again onto a version screen with a credit line.
#pragma once

#include <array>
#include <string_view>

// Written from column 1; each carries its own leading blanks for centring.
constexpr std::array<std::string_view, 8> IntroLines = {
    "            Come in from the cold, dear reader, the screen is lit now,",
    "            the colours are mixed and the samples are tuned up tight,",
    "            our artists have drawn what the night would not let us say",
    "            our trackers have built you the beat to carry you through,",
    "            and poets have left you some words to read on your way...",
    "            So sit back and scroll, let the blocks and letters glow:",
    "             this is the release of Zol, made with love for you all,",
    "           welcome, and stay as long as you like -- the night is young!",
};

// The dot is character 250 of the PC character set; the last character of the closing
// line is the letter O.
constexpr std::string_view OpeningVersionLine = "v i s t r e l \xFA v 1";
constexpr std::string_view ClosingVersionLine = "vistrel version 1.O";
constexpr std::string_view CreditLine = "coded by Zol's code crew \xFA art by Zol's ANSI crew";
static_assert(CreditLine.size() == 49);

// The bar on rows r, r + 1 and r + 2: lower half blocks in white, full blocks in light
// grey, upper half blocks in dark grey.
void draw_bar(int row);
void show_intro();
