// The two dialects' "m" and the art dialect's "t": the tables of what each number
// does, the colours of a PC and of xterm, and the fallback of a 24-bit colour.
#include "ansi_rendition.h"

namespace {

// ANSI colour number (0 black, 1 red, ... 7 white) to attribute colour.
constexpr std::array<std::uint8_t, 8> ColourMap = {0, 4, 2, 6, 1, 5, 3, 7};

// The 16 attribute colours of a VGA, 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> VgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The nearest VGA colour (low 4 bits) and the nearest of the eight dim ones (high 4
// bits) to each colour of 5 bits a channel, taken at the middle of its cube: the
// attribute a 24-bit colour falls back to, for a terminal with fewer colours, without a
// search of the 16 at every colour change. Made when the first 24-bit colour comes.
using NearestTable = std::array<std::uint8_t, 32 * 32 * 32>;
NearestTable nearest_table()
{
    NearestTable nearest{};
    for (std::uint32_t index = 0; index < nearest.size(); ++index) {
        const std::uint32_t rgb = ((index >> 10 & 31) << 19 | 4u << 16) | ((index >> 5 & 31) << 11 | 4u << 8) |
                                  ((index & 31) << 3 | 4u);
        nearest[index] = static_cast<std::uint8_t>(nearest_colour(VgaColours, rgb) |
                                                   nearest_colour(std::span(VgaColours).first(8), rgb) << 4);
    }
    return nearest;
}

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

std::uint32_t given(int red, int green, int blue)
{
    const auto part = [](int value) { return static_cast<std::uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value); };
    return RgbGiven | part(red) << 16 | part(green) << 8 | part(blue);
}

// Colour N of xterm's 256: the 16 (as the VGA shows them), the 6 x 6 x 6 cube, the greys.
std::uint32_t xterm_colour(int index)
{
    if (index < 16) return RgbGiven | VgaColours[ColourMap[static_cast<std::size_t>(index & 7)] | (index & 8)];
    if (index < 232) {
        constexpr int Levels[] = {0, 95, 135, 175, 215, 255};
        const int cube = index - 16;
        return given(Levels[cube / 36], Levels[cube / 6 % 6], Levels[cube % 6]);
    }
    const int grey = 8 + 10 * (index - 232);
    return given(grey, grey, grey);
}

// 38 or 48 and what follows from `at`: the colour set, and the index of its last number.
int extended_colour(AnsiState& state, int at, bool foreground)
{
    const AnsiNumbers& numbers = state.Numbers;
    std::uint32_t rgb = 0;
    if (numbers[at + 1] == 5 && at + 2 < numbers.Count) {
        const int index = numbers[at + 2];
        if (index < 0 || index > 255) return at + 2;
        if (index < 8) { // the eight as SGR 30-37 give them
            const int colour = ColourMap[static_cast<std::size_t>(index)];
            AnsiPen& pen = state.Pen;
            pen.Attribute = static_cast<std::uint8_t>(foreground ? (pen.Attribute & 0xF8) | colour
                                                                 : (pen.Attribute & 0x8F) | colour << 4);
            (foreground ? pen.Rgb.foreground : pen.Rgb.background) = 0;
            if (foreground) pen.Flags &= static_cast<std::uint8_t>(~PenBrightForeground);
            return at + 2;
        }
        rgb = xterm_colour(index);
        at += 2;
    } else if (numbers[at + 1] == 2 && at + 4 < numbers.Count) {
        rgb = given(numbers[at + 2], numbers[at + 3], numbers[at + 4]);
        at += 4;
    } else {
        return numbers.Count; // a form not known: the rest of the sequence is its
    }
    (foreground ? state.Pen.Rgb.foreground : state.Pen.Rgb.background) = rgb;
    return at;
}

} // namespace

constinit const std::array<AttributeChange, 256> AttributeChanges = [] {
    std::array<AttributeChange, 256> changes{};
    changes[0] = {0x00, 0x07};
    changes[1] = {0xFF, 0x08}; // bright foreground
    changes[2] = {0xF7, 0x00};
    changes[5] = changes[6] = {0xFF, 0x80}; // blink
    for (int colour = 0; colour < 8; ++colour) {
        changes[static_cast<std::size_t>(30 + colour)] = {0xF8, ColourMap[static_cast<std::size_t>(colour)]}; // the bright bit stays
        changes[static_cast<std::size_t>(40 + colour)] = {0x8F, static_cast<std::uint8_t>(ColourMap[static_cast<std::size_t>(colour)] << 4)}; // the blink bit stays
    }
    return changes;
}();

constinit const std::array<ArtChange, ArtValuesNoChange + 1> ArtChanges = [] {
    const auto flags_set = [](std::uint8_t flags) { return static_cast<std::uint16_t>(pen_flag_bits(flags)); };
    const auto flags_kept = [](std::uint8_t flags) { return static_cast<std::uint16_t>(~pen_flag_bits(flags)); };
    std::array<ArtChange, ArtValuesNoChange + 1> changes{};
    changes[0] = {0x0000, 0x0007, ArtSpecial::none, 0, 0}; // the pen as it starts
    changes[1].set = 0x08; // bright
    changes[2].keep = changes[22].keep = 0xFFF7;
    changes[5].set = changes[6].set = 0x80; // blink
    changes[25].keep = 0xFF7F;
    changes[7].set = flags_set(PenReverse);
    changes[27].keep = flags_kept(PenReverse);
    changes[8].set = flags_set(PenHidden);
    changes[28].keep = flags_kept(PenHidden);
    changes[38].special = ArtSpecial::extended_foreground;
    changes[48].special = ArtSpecial::extended_background;
    for (std::size_t colour = 0; colour < 9; ++colour) {
        // 30-37 and 39 (the default, light grey); 40-47 and 49 (black)
        const std::size_t value = colour < 8 ? colour : 9;
        const std::uint8_t c = colour < 8 ? ColourMap[colour] : 0;
        ArtChange& foreground = changes[30 + value];
        foreground.keep = flags_kept(PenBrightForeground) & 0xFFF8;
        foreground.set = colour < 8 ? c : 7;
        foreground.keep_foreground = 0;
        ArtChange& background = changes[40 + value];
        background.keep = 0xFF8F;
        background.set = static_cast<std::uint16_t>(c << 4);
        background.keep_background = 0;
        if (colour == 8) break;
        changes[90 + colour] = foreground; // aixterm's bright colours: a colour, not bold
        changes[90 + colour].set = static_cast<std::uint16_t>(c | flags_set(PenBrightForeground));
        changes[100 + colour] = background;
        changes[100 + colour].special = ArtSpecial::bright_background;
    }
    return changes;
}();


// The colours swapped for reverse (bright and blink stay where they are, as on a PC),
// the foreground made the background's for hidden; a 24-bit colour's attribute is the
// nearest of the 16.
void take_coloured_pen(AnsiState& state)
{
    const AnsiPen& pen = state.Pen;
    const int attribute = pen.Attribute | ((pen.Flags & PenBrightForeground) != 0 ? 8 : 0);
    const auto nearest = [](std::uint32_t rgb) {
        static const NearestTable NearestVga = nearest_table();
        return NearestVga[(rgb >> 9 & 0x7C00) | (rgb >> 6 & 0x3E0) | (rgb >> 3 & 0x1F)];
    };
    int foreground = (pen.Rgb.foreground & RgbGiven) != 0 ? nearest(pen.Rgb.foreground) & 15 : attribute & 15;
    int background = (pen.Rgb.background & RgbGiven) != 0 ? nearest(pen.Rgb.background) >> 4 : (attribute >> 4) & 7;
    CellRgb colours = pen.Rgb;
    if ((pen.Flags & PenReverse) != 0) {
        const int swapped = background;
        background = foreground & 7;
        foreground = (foreground & 8) | swapped;
        colours = CellRgb{colours.background, colours.foreground};
    }
    if ((pen.Flags & PenHidden) != 0) {
        foreground = background;
        colours.foreground = colours.background;
    }
    state.Attribute = static_cast<std::uint8_t>(foreground | background << 4 | (attribute & 0x80));
    state.Colours = colours;
}

int nearest_colour(std::span<const std::uint32_t> colours, std::uint32_t rgb)
{
    int best = 0;
    long best_distance = -1;
    for (std::size_t colour = 0; colour < colours.size(); ++colour) {
        long distance = 0;
        for (int shift : {16, 8, 0}) {
            const long d = channel(rgb, shift) - channel(colours[colour], shift);
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = static_cast<int>(colour);
            best_distance = distance;
        }
    }
    return best;
}

void set_rendition_1995(AnsiState& state)
{
    const AnsiNumbers& numbers = state.Numbers;
    if (numbers.Count == 0) {
        state.Attribute = state.NormalAttribute;
        return;
    }
    int attribute = state.Attribute;
    for (int i = 0; i < numbers.Count; ++i) attribute = attribute_1995(attribute, numbers.Values[static_cast<std::size_t>(i)]);
    state.Attribute = static_cast<std::uint8_t>(attribute);
}

void set_art_rendition(AnsiState& state)
{
    // The pen in hand while the numbers are walked: through the state, every store would
    // be read back by the next number.
    const AnsiNumbers& numbers = state.Numbers;
    ArtPenInHand pen = pen_in_hand(numbers.Count == 0 ? AnsiPen{} : state.Pen);
    for (int i = 0; i < numbers.Count; ++i) {
        const auto number = static_cast<std::uint32_t>(numbers.Values[static_cast<std::size_t>(i)]);
        if (!change_art_pen(pen, number)) continue;
        if (ArtChanges[number].special == ArtSpecial::bright_background) { // exact, beside its dim fallback
            pen.Rgb.background = RgbGiven | VgaColours[((pen.Bits >> 4) & 7) | 8];
            continue;
        }
        state.Pen = pen_of(pen);
        i = extended_colour(state, i, ArtChanges[number].special == ArtSpecial::extended_foreground);
        pen = pen_in_hand(state.Pen);
    }
    set_art_pen(state, pen);
}

void set_true_colour(AnsiState& state)
{
    const AnsiNumbers& numbers = state.Numbers;
    if (numbers.Count != 4 || numbers[0] > 1) return;
    const std::uint32_t rgb = given(numbers[1], numbers[2], numbers[3]);
    (numbers[0] == 1 ? state.Pen.Rgb.foreground : state.Pen.Rgb.background) = rgb;
    set_art_pen(state, pen_in_hand(state.Pen));
}
