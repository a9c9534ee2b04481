#include "colour_depth.h"

#include <string>

namespace {

bool is_linux_console(std::string_view term) { return term == "linux" || term.starts_with("linux-"); }

// Terminal families that take the bright colours of SGR 90-97 and 100-107, though the
// terminfo entries of their plain names (xterm, screen, tmux, rxvt, konsole, vte) say
// eight colours. VTE is also "gnome"; kitty calls itself xterm-kitty; iTerm2 iTerm.app.
constexpr std::string_view BrightFamilies[] = {"xterm",   "screen",    "tmux",  "rxvt", "vte",  "gnome",
                                               "konsole", "alacritty", "kitty", "foot", "iterm"};

// The name is the family's, or a variant of it (xterm-color, screen.xterm-new, iterm2).
bool of_bright_family(std::string_view term)
{
    std::string lower;
    for (char c : term) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (std::string_view family : BrightFamilies) {
        if (!std::string_view(lower).starts_with(family)) continue;
        const std::string_view rest = std::string_view(lower).substr(family.size());
        if (rest.empty() || rest[0] == '-' || rest[0] == '.' || (rest[0] >= '0' && rest[0] <= '9')) return true;
    }
    return false;
}

} // namespace

ColourDepth choose_colour_depth(const TerminalFacts& facts)
{
    struct Choice {
        std::string_view name;
        ColourDepth depth;
    };
    static constexpr Choice Overrides[] = {
        {"24bit", ColourDepth::direct}, {"256", ColourDepth::palette_256}, {"16", ColourDepth::colours_16},
        {"8", ColourDepth::colours_8},  {"linux", ColourDepth::linux_console},
    };
    for (const Choice& choice : Overrides)
        if (facts.override_value == choice.name) return choice.depth;
    if (is_linux_console(facts.term)) return ColourDepth::linux_console;
    if (facts.colorterm == "truecolor" || facts.colorterm == "24bit") return ColourDepth::direct;
    if (facts.terminfo.direct) return ColourDepth::direct;
    if (facts.terminfo.colours >= 256) return ColourDepth::palette_256;
    if (facts.terminfo.colours >= 16) return ColourDepth::colours_16;
    // Eight colours, or a type terminfo does not know: a family known to have the
    // bright sixteen gets them (iCE art's bright backgrounds need them).
    const bool eight_or_unknown = !facts.terminfo.known || facts.terminfo.colours == 8;
    if (eight_or_unknown && of_bright_family(facts.term)) return ColourDepth::colours_16;
    // Otherwise SGR 30-37 and 40-47 with bold for bright foregrounds is what nearly
    // every terminal shows.
    return ColourDepth::colours_8;
}

ColourDepth colour_depth_from_environment() { return choose_colour_depth(terminal_facts_from_environment()); }
