// What the environment and terminfo say of the terminal a program starts on, read once
// at start: TERM, COLORTERM, the ZOL_COLOURS override, and terminfo's colours and
// cursor addressing for TERM. The decisions made from them (the colour depth in
// colour_depth.h; whether the screen can be shown there at all, below) are pure
// functions of these facts.
#pragma once

#include <string>
#include <string_view>

// What terminfo says of a terminal type.
struct TerminfoFacts {
    bool known = false;             // the database has the type
    int colours = -1;               // "colors"; -1 when absent
    bool direct = false;            // the RGB flag, or a setrgbf string
    bool cursor_addressing = false; // "cup": the cursor can be put on any cell
};

struct TerminalFacts {
    std::string_view override_value; // ZOL_COLOURS
    std::string_view term;           // TERM
    std::string_view colorterm;      // COLORTERM
    TerminfoFacts terminfo{};
};

// This process's terminal, from its environment and the terminfo database.
TerminalFacts terminal_facts_from_environment();

// Why the screen cannot be shown on the terminal, as the start of a one-line refusal
// ("TERM=dumb cannot place the cursor"), TERM quoted as command-line arguments are;
// empty when it can. A type terminfo does not know gets the benefit of the doubt.
std::string unusable_terminal_reason(const TerminalFacts& facts);
