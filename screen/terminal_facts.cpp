#include "terminal_facts.h"

#include <cstdlib>
#include <unistd.h>

#include "command_line.h"

// terminfo's header defines a macro for every capability name; it comes last.
#include <term.h>

namespace {

// A string capability is there when tigetstr gives neither null (absent) nor -1 (not
// a string capability).
bool has_string(const char* name)
{
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

TerminfoFacts read_terminfo(const char* term)
{
    TerminfoFacts facts;
    int status = 0;
    // With a status to fill in, setupterm reports a missing type instead of printing;
    // 1 is found.
    if (term == nullptr) return facts;
    setupterm(term, STDOUT_FILENO, &status);
    if (status != 1) return facts;
    facts.known = true;
    facts.colours = tigetnum("colors");
    facts.direct = tigetflag("RGB") > 0 || has_string("setrgbf");
    facts.cursor_addressing = has_string("cup");
    del_curterm(cur_term);
    return facts;
}

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

} // namespace

TerminalFacts terminal_facts_from_environment()
{
    TerminalFacts facts;
    facts.override_value = environment("ZOL_COLOURS");
    facts.term = environment("TERM");
    facts.colorterm = environment("COLORTERM");
    if (!facts.term.empty()) facts.terminfo = read_terminfo(std::getenv("TERM"));
    return facts;
}

std::string unusable_terminal_reason(const TerminalFacts& facts)
{
    const std::string term = "TERM=" + printable_argument(facts.term);
    if (facts.term == "dumb") return term + " cannot place the cursor";
    if (facts.terminfo.known && !facts.terminfo.cursor_addressing)
        return term + " has no cursor addressing in terminfo";
    return {};
}
