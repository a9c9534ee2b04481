// What a program makes of the terminal it starts on: the colour depth from the
// override, the Linux console, COLORTERM, terminfo and the families known to have 16
// colours; and the terminals it refuses, those that cannot place the cursor. Decided
// from facts in tables, then from the environment and the terminfo database installed
// here (ncurses-base), which answers for the common types.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "colour_depth.h"
#include "terminal_facts.h"

namespace {

// Sets TERM (and unsets COLORTERM and ZOL_COLOURS) for a test, and puts them back.
class TerminalEnvironment {
public:
    // Remembers the three variables and then unsets them, so that the settings of whoever runs the
    // tests cannot decide a result.
    TerminalEnvironment()
    {
        for (const char* name : {"TERM", "COLORTERM", "ZOL_COLOURS"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, since the pointer from getenv may not stay
            // valid once the environment changes. The flag keeps a variable that was set but empty
            // apart from one that was not set.
            saved_.push_back({name, value != nullptr, value != nullptr ? value : ""});
            unsetenv(name);
        }
    }
    // Runs on every way out of the test, a failed ASSERT included, so later tests in the same
    // process find the environment as it was.
    ~TerminalEnvironment()
    {
        for (const Saved& saved : saved_) {
            // The 1 asks setenv to overwrite; with 0 a TERM set by the test would stay.
            if (saved.set) setenv(saved.name, saved.value.c_str(), 1);
            else unsetenv(saved.name);
        }
    }
    // A copy would put the variables back when it was destroyed, possibly in the middle of the
    // test.
    TerminalEnvironment(const TerminalEnvironment&) = delete;
    TerminalEnvironment& operator=(const TerminalEnvironment&) = delete;

private:
    struct Saved {
        // Points at the string literals of the constructor's list, which live as long as the
        // program.
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved_;
};

// Works on given facts alone, so neither the environment nor the installed terminfo plays a part.
TEST(ColourDepthChoice, FromTheOverrideTheConsoleColortermAndTerminfo)
{
    // A type that terminfo does not have; the ones below are known, with their number of colours.
    const TerminfoFacts none{};
    const TerminfoFacts eight{true, 8, false};
    const TerminfoFacts sixteen{true, 16, false};
    const TerminfoFacts many{true, 256, false};
    // Differs from the 256-colour facts only in the last flag, so it is the flag and not the count
    // that gives 24-bit colour.
    const TerminfoFacts direct{true, 256, true};
    struct Case {
        const char* override_value;
        const char* term;
        const char* colorterm;
        TerminfoFacts terminfo;
        ColourDepth depth;
    };
    // The rows pin down an order: a valid override wins over everything, then the Linux console
    // over COLORTERM, then COLORTERM over terminfo. A family name must end at a separator:
    // xterm-kitty counts as xterm, xtermine does not. The family also gives way when terminfo
    // knows the type and reports no colours (-1), as for xterm-mono.
    const Case cases[] = {
        {"", "xterm-256color", "truecolor", many, ColourDepth::direct},
        {"", "xterm-256color", "24bit", many, ColourDepth::direct},
        {"", "xterm-256color", "", many, ColourDepth::palette_256},
        {"", "xterm-direct", "", direct, ColourDepth::direct},
        {"", "xterm-16color", "", sixteen, ColourDepth::colours_16},
        // Families whose terminals take SGR 90-97 and 100-107 whatever terminfo says.
        {"", "xterm", "", eight, ColourDepth::colours_16},
        {"", "screen", "", eight, ColourDepth::colours_16},
        {"", "screen.xterm-new", "", eight, ColourDepth::colours_16},
        {"", "tmux", "", eight, ColourDepth::colours_16},
        {"", "rxvt", "", eight, ColourDepth::colours_16},
        {"", "vte", "", eight, ColourDepth::colours_16},
        {"", "konsole", "", eight, ColourDepth::colours_16},
        {"", "xterm-kitty", "", none, ColourDepth::colours_16},
        {"", "alacritty", "", none, ColourDepth::colours_16},
        {"", "foot", "", none, ColourDepth::colours_16},
        {"", "iTerm2.app", "", none, ColourDepth::colours_16},
        // Real eight-colour terminals, colourless types and the unknown keep eight.
        {"", "ansi", "", eight, ColourDepth::colours_8},
        {"", "xtermine", "", eight, ColourDepth::colours_8},
        {"", "xterm-mono", "", TerminfoFacts{true, -1, false}, ColourDepth::colours_8},
        {"", "vt100", "", TerminfoFacts{true, -1, false}, ColourDepth::colours_8},
        {"", "no-such-terminal", "", none, ColourDepth::colours_8},
        {"", "linux", "", eight, ColourDepth::linux_console},
        {"", "linux-16color", "truecolor", sixteen, ColourDepth::linux_console},
        {"256", "linux", "", eight, ColourDepth::palette_256},
        {"linux", "screen", "", eight, ColourDepth::linux_console},
        {"16", "xterm-256color", "truecolor", many, ColourDepth::colours_16},
        {"8", "xterm", "", eight, ColourDepth::colours_8},
        {"24bit", "xterm", "", eight, ColourDepth::direct},
        {"lots", "xterm-256color", "", many, ColourDepth::palette_256}, // not a value: no override
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.override_value << " " << c.term << " " << c.colorterm);
        // The first three members are all given as C strings, so a swap would still compile; their
        // order is override, TERM, COLORTERM.
        EXPECT_EQ(choose_colour_depth(TerminalFacts{c.override_value, c.term, c.colorterm, c.terminfo}), c.depth);
    }
}

TEST(ColourDepthChoice, ReadsTheEnvironmentAndTerminfo)
{
    struct Case {
        const char* term;
        ColourDepth depth;
    };
    const Case cases[] = {
        {"xterm", ColourDepth::colours_16},
        {"screen", ColourDepth::colours_16},
        {"ansi", ColourDepth::colours_8},
        {"xterm-256color", ColourDepth::palette_256},
        {"linux", ColourDepth::linux_console},
        {"no-such-terminal", ColourDepth::colours_8},
    };
    // Has to exist before the first setenv, so that it saves the original values and not the
    // test's.
    const TerminalEnvironment environment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        setenv("TERM", c.term, 1);
        // The environment must be read anew at each call; a remembered first answer would fail
        // from the third case on.
        EXPECT_EQ(colour_depth_from_environment(), c.depth);
    }
    // Set only after the loop, because it would change the depths expected there. The ansi type
    // alone gave eight colours, so the 24-bit result comes from COLORTERM.
    setenv("COLORTERM", "truecolor", 1);
    setenv("TERM", "ansi", 1);
    EXPECT_EQ(colour_depth_from_environment(), ColourDepth::direct);
    // COLORTERM is still set here, which shows that the override wins over it.
    setenv("ZOL_COLOURS", "16", 1);
    EXPECT_EQ(colour_depth_from_environment(), ColourDepth::colours_16);
}

TEST(UnusableTerminal, ThoseThatCannotPlaceTheCursorAreRefused)
{
    // Not in terminfo at all, unlike the next one, which terminfo knows and describes as lacking
    // cursor addressing. Only the second is grounds for refusal, except for dumb, which is refused
    // by name either way.
    const TerminfoFacts unknown{};
    const TerminfoFacts no_cursor{true, -1, false, false};
    const TerminfoFacts addressable{true, 8, false, true};
    struct Case {
        const char* term;
        TerminfoFacts terminfo;
        const char* reason; // "" when the screen can be shown
    };
    // Control bytes in the name must appear in the reason as text, 0x1b as \x1b and the bell as
    // \x07, because printed raw they would act on the terminal showing the message.
    const Case cases[] = {
        {"dumb", no_cursor, "TERM=dumb cannot place the cursor"},
        {"dumb", unknown, "TERM=dumb cannot place the cursor"},
        {"lpr", no_cursor, "TERM=lpr has no cursor addressing in terminfo"},
        {"evil\x1b]0;x\a", no_cursor, "TERM=evil\\x1b]0;x\\x07 has no cursor addressing in terminfo"},
        {"xterm", addressable, ""},
        {"no-such-terminal", unknown, ""}, // given the benefit of the doubt
        {"", unknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        // Override and COLORTERM are left empty: the expected reasons depend on the type's name
        // and its terminfo facts.
        EXPECT_EQ(unusable_terminal_reason(TerminalFacts{"", c.term, "", c.terminfo}), c.reason);
    }
}

// Needs the terminfo entries of these types to be installed: for a missing one the cursor check
// would fail, although the reason would still be empty.
TEST(UnusableTerminal, TerminfoSaysWhichTypesPlaceTheCursor)
{
    const TerminalEnvironment environment;
    for (const char* term : {"xterm", "linux", "vt100", "ansi"}) {
        SCOPED_TRACE(term);
        setenv("TERM", term, 1);
        const TerminalFacts facts = terminal_facts_from_environment();
        EXPECT_TRUE(facts.terminfo.cursor_addressing);
        EXPECT_EQ(unusable_terminal_reason(facts), "");
    }
    setenv("TERM", "dumb", 1);
    const TerminalFacts dumb = terminal_facts_from_environment();
    // Checked first so that the missing cursor addressing is known to come from the dumb entry
    // itself, not from a failed lookup.
    EXPECT_TRUE(dumb.terminfo.known);
    EXPECT_FALSE(dumb.terminfo.cursor_addressing);
}

} // namespace
