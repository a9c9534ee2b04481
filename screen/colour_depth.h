// Which colours the terminal can show, decided once when a program starts: from the
// override variable ZOL_COLOURS, the Linux console's TERM, COLORTERM, terminfo's
// colour capabilities for TERM and the terminal families known to have 16. The decision itself is a pure function of those facts;
// reading them from the environment and the terminfo database is a separate step.
#pragma once

#include <cstdint>
#include <string_view>

enum class ColourDepth : std::uint8_t {
    direct,        // 24-bit SGR 38;2 / 48;2
    palette_256,   // SGR 38;5 / 48;5: the nearest of the xterm 256-colour palette
    colours_16,    // SGR 30-37 / 90-97 and 40-47 / 100-107
    colours_8,     // SGR 30-37 with bold for the bright eight, 40-47
    linux_console, // as colours_8, the console's 16 palette entries set from the registers
};

// What terminfo says of a terminal type's colours.
struct TerminfoColours {
    bool known = false; // the database has the type
    int colours = -1;   // "colors"; -1 when absent
    bool direct = false; // the RGB flag, or a setrgbf string
};

struct ColourFacts {
    std::string_view override_value; // ZOL_COLOURS
    std::string_view term;           // TERM
    std::string_view colorterm;      // COLORTERM
    TerminfoColours terminfo{};
};

ColourDepth choose_colour_depth(const ColourFacts& facts);
// The depth for this process's terminal, from its environment and terminfo.
ColourDepth colour_depth_from_environment();
