// Which colours the terminal can show, decided once when a program starts: from the
// override variable ZOL_COLOURS, the Linux console's TERM, COLORTERM, terminfo's
// colour capabilities for TERM and the terminal families known to have 16. The
// decision itself is a pure function of those facts (terminal_facts.h).
#pragma once

#include <cstdint>

#include "terminal_facts.h"

enum class ColourDepth : std::uint8_t {
    direct,        // 24-bit SGR 38;2 / 48;2
    palette_256,   // SGR 38;5 / 48;5: the nearest of the xterm 256-colour palette
    colours_16,    // SGR 30-37 / 90-97 and 40-47 / 100-107
    colours_8,     // SGR 30-37 with bold for the bright eight, 40-47
    linux_console, // as colours_8, the console's 16 palette entries set from the registers
};

ColourDepth choose_colour_depth(const TerminalFacts& facts);
// The depth for this process's terminal, from its environment and terminfo.
ColourDepth colour_depth_from_environment();
