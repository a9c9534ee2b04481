/*
 * Colour choice and output are two steps here: attribute_colours, attribute_pen and
 * rgb_terminal_colour reduce a colour to one number for a given depth, and append_pen_change later
 * writes that number as SGR parameters. The same depth must go into both steps, because 12 is a
 * palette index at one depth and a very dark blue at another. The nearest-colour searches compare
 * squared RGB distances and keep the first candidate on a tie. Nothing is remembered between
 * calls, so the caller holds the current pen and passes it in as the old one.
 */
#include "terminal_pen.h"

namespace {

// The 16 colours of SGR 30-37 and 90-97 as VGA and xterm's VGA scheme show them, in
// SGR order (1 red, 4 blue).
constexpr std::array<Rgb, 16> StandardColours = {{
    {0, 0, 0},       {170, 0, 0},     {0, 170, 0},     {170, 85, 0},
    {0, 0, 170},     {170, 0, 170},   {0, 170, 170},   {170, 170, 170},
    {85, 85, 85},    {255, 85, 85},   {85, 255, 85},   {255, 255, 85},
    {85, 85, 255},   {255, 85, 255},  {85, 255, 255},  {255, 255, 255},
}};
// The six levels of each component in the 256-colour cube.
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};

// The square root is left out because only the order of distances matters. The components promote
// to int before subtracting, so negative differences are fine, and the largest result is 3 * 255 *
// 255 = 195075.
int distance(const Rgb& a, const Rgb& b)
{
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// Writes parameters only, without the introducer or the final m. The plane is the digit '3' for
// foreground or '4' for background, which works both as text (38;2;... or 48;2;...) and as a
// number in the palette cases.
void append_colour(std::string& out, char plane, TerminalColour colour, ColourDepth depth)
{
    switch (depth) {
    case ColourDepth::direct:
        out += plane;
        out += "8;2;";
        append_number(out, static_cast<int>(colour >> 16 & 0xFF));
        out += ';';
        append_number(out, static_cast<int>(colour >> 8 & 0xFF));
        out += ';';
        append_number(out, static_cast<int>(colour & 0xFF));
        return;
    case ColourDepth::palette_256:
        out += plane;
        out += "8;5;";
        append_number(out, static_cast<int>(colour));
        return;
    case ColourDepth::colours_16:
        // Bright colours have their own ranges: 12 gives 94 as a foreground and 104 as a
        // background, while 4 gives 34 or 44.
        if (colour >= 8) append_number(out, (plane == '3' ? 90 : 100) + static_cast<int>(colour) - 8);
        else append_number(out, (plane - '0') * 10 + static_cast<int>(colour));
        return;
    case ColourDepth::colours_8:
    case ColourDepth::linux_console:
        // Bit 3 is dropped because these depths have no bright codes; append_pen_change expresses
        // it as bold, so 12 is written as 34 here.
        append_number(out, (plane - '0') * 10 + static_cast<int>(colour & 7));
        return;
    }
}

} // namespace

void append_number(std::string& out, int value)
{
    char digits[12];
    int length = 0;
    // Digits come out lowest first and are then copied backwards. Testing after the body makes 0
    // produce one digit.
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (length > 0) out += digits[--length];
}

Rgb register_colour(const Palette& registers, int reg)
{
    // The DAC takes 6 bits per component; 63 is full intensity.
    const auto scale = [](std::uint8_t component) {
        // Adding 31, half the divisor, rounds to the nearest value: 42 becomes 10741 / 63 = 170
        // and 21 becomes 85, the levels in StandardColours. The mask ignores the top two bits of
        // the stored byte.
        return static_cast<std::uint8_t>(((component & 63) * 255 + 31) / 63);
    };
    return Rgb{scale(registers[reg * 3]), scale(registers[reg * 3 + 1]), scale(registers[reg * 3 + 2])};
}

// Entries 0-15 are left out of the search because terminals let users redefine them.
int nearest_of_256(Rgb colour)
{
    int best = 16;
    int best_distance = 1 << 30;
    for (int index = 16; index < 256; ++index) {
        Rgb candidate;
        if (index < 232) {
            // The cube index is 36 * red + 6 * green + blue in levels: {170, 0, 0} is nearest to
            // level 3 (175), so it yields 16 + 108 = 124.
            const int cube = index - 16;
            candidate = Rgb{static_cast<std::uint8_t>(CubeLevels[cube / 36]),
                            static_cast<std::uint8_t>(CubeLevels[cube / 6 % 6]),
                            static_cast<std::uint8_t>(CubeLevels[cube % 6])};
        } else {
            // The grey ramp runs from 8 at 232 to 238 at 255, so pure black and white come from
            // the cube.
            const auto grey = static_cast<std::uint8_t>(8 + (index - 232) * 10);
            candidate = Rgb{grey, grey, grey};
        }
        if (const int d = distance(colour, candidate); d < best_distance) {
            best_distance = d;
            best = index;
        }
    }
    return best;
}

// With a count of 8 the result can change hue: {255, 85, 85} is 9 among sixteen, but 3 among
// eight, being closer to {170, 85, 0} than to {170, 0, 0}.
int nearest_of_16(Rgb colour, int count)
{
    int best = 0;
    for (int index = 1; index < count; ++index)
        if (distance(colour, StandardColours[index]) < distance(colour, StandardColours[best])) best = index;
    return best;
}

AttributeColours attribute_colours(const Palette& registers, ColourDepth depth)
{
    AttributeColours colours;
    for (int colour = 0; colour < 16; ++colour) {
        const Rgb rgb = register_colour(registers, AttributeRegister[colour]);
        TerminalColour foreground = 0;
        TerminalColour background = 0;
        switch (depth) {
        case ColourDepth::direct:
            foreground = background = static_cast<TerminalColour>(rgb.red << 16 | rgb.green << 8 | rgb.blue);
            break;
        case ColourDepth::palette_256:
            foreground = background = static_cast<TerminalColour>(nearest_of_256(rgb));
            break;
        case ColourDepth::colours_16:
            foreground = background = static_cast<TerminalColour>(nearest_of_16(rgb, 16));
            break;
        case ColourDepth::colours_8:
            // Foregrounds may use all sixteen since bold reaches the bright half; backgrounds have
            // no such attribute and stay within 0-7.
            foreground = static_cast<TerminalColour>(nearest_of_16(rgb, 16));
            background = static_cast<TerminalColour>(nearest_of_16(rgb, 8));
            break;
        case ColourDepth::linux_console:
            // The console's palette entries hold the registers' colours.
            foreground = background = static_cast<TerminalColour>(sgr_order(colour));
            break;
        }
        colours.foreground[colour] = foreground;
        if (colour < 8) colours.background[colour] = background;
    }
    return colours;
}

// Attribute 0x9E splits into foreground 14, background 1 and blink. Both whole tables are computed
// for each call, so for many cells it is cheaper to keep one attribute_colours result.
Pen attribute_pen(const Palette& registers, std::uint8_t attribute, ColourDepth depth)
{
    const AttributeColours colours = attribute_colours(registers, depth);
    return Pen{colours.foreground[attribute & 15], colours.background[(attribute >> 4) & 7], (attribute & 0x80) != 0};
}

TerminalColour rgb_terminal_colour(std::uint32_t rgb, bool background, ColourDepth depth, const Palette& registers)
{
    const Rgb colour{static_cast<std::uint8_t>(rgb >> 16 & 0xFF), static_cast<std::uint8_t>(rgb >> 8 & 0xFF),
                     static_cast<std::uint8_t>(rgb & 0xFF)};
    switch (depth) {
    case ColourDepth::direct: return rgb & 0xFFFFFF;
    case ColourDepth::palette_256: return static_cast<TerminalColour>(nearest_of_256(colour));
    case ColourDepth::colours_16: return static_cast<TerminalColour>(nearest_of_16(colour, 16));
    case ColourDepth::colours_8: return static_cast<TerminalColour>(nearest_of_16(colour, background ? 8 : 16));
    case ColourDepth::linux_console: break;
    }
    // The search runs in attribute order, since that is how the registers are reached, and only
    // the winner is converted to SGR order.
    int best = 0;
    for (int attribute_colour = 1; attribute_colour < (background ? 8 : 16); ++attribute_colour)
        if (distance(colour, register_colour(registers, AttributeRegister[attribute_colour])) <
            distance(colour, register_colour(registers, AttributeRegister[best])))
            best = attribute_colour;
    return static_cast<TerminalColour>(sgr_order(best));
}

void append_pen_change(std::string& out, const Pen* from, const Pen& to, ColourDepth depth)
{
    if (from != nullptr && *from == to) return;
    const std::size_t start = out.size();
    out += "\x1b[";
    const auto separate = [&] {
        if (out.size() > start + 2) out += ';';
    };
    // The reset gives an unknown pen a known start, so bold and blink need a parameter below only
    // when they are on.
    if (from == nullptr) out += '0';
    bool foreground_changed = from == nullptr || from->foreground != to.foreground;
    if (eight_colours(depth)) {
        // Bright is bold; the eight colours stay what they are when only that changes.
        const bool bold = to.foreground >= 8;
        // Going from foreground 1 to 9 sends just 1 (bold on), and back sends 22.
        if (from == nullptr ? bold : (from->foreground >= 8) != bold) {
            separate();
            out += bold ? "1" : "22";
        }
        foreground_changed = from == nullptr || (from->foreground & 7) != (to.foreground & 7);
    }
    if (foreground_changed) {
        separate();
        append_colour(out, '3', to.foreground, depth);
    }
    if (from == nullptr || from->background != to.background) {
        separate();
        append_colour(out, '4', to.background, depth);
    }
    if (from == nullptr ? to.blink : from->blink != to.blink) {
        separate();
        out += to.blink ? "5" : "25";
    }
    out += 'm';
}
