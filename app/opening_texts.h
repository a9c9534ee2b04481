// The opening's and the exit banner's own texts: the story told on the curtain, the
// title card's subtitle and the banner's credit. Each must fit the cells its screen
// gives it: story lines one row each (line 2 exactly 80 characters), the subtitle 25
// cells of the title card's lower bar, the credit 19 cells of the banner.
#pragma once

#include <array>
#include <string_view>

constexpr std::array<std::string_view, 15> StoryText = {{
    "It started in the winter of '93: two modems, one tracker and a freezing attic.",
    "We called every board in the area code all night, kept the finest ANSI we found,",
    "and swore that one day our own would hang in the file sections beside them. By",
    "spring we had a name, a logo that took three weekends to get right and a first",
    "pack that went out to six BBSes at 2400 baud. Nobody noticed. We made another.",
    "Then the musicians came: four channels, thirty-one samples, one tracker that",
    "crashed if you looked at it wrong. Our first MOD was three minutes of noise and",
    "one good bassline, and the bassline was enough: people started calling us back.",
    "Now we are twenty-two members on four continents with boards of our own, a new",
    "pack every month and more ideas than disks. But the scene needs fresh blood",
    "and it needs you: the kid whose school books are full of block letters, the one",
    "who writes poems at three in the morning, the coder who hacks demos instead of",
    "homework, and the one who hears a tune in the hum of a hard disk. This is your",
    "way in: fill out the form that fits you, send it with samples of your work,",
    "and you could be next. The revolution is here, and it is hand-made.",
}};

constexpr std::string_view TitleSubtitle = "Join the revolution today";
constexpr std::string_view ExitCredit = "Thanx for applying!";
