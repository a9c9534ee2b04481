#include "ansi_rendition.h"

#include <array>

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

// What each value of the 1995 "m" (its low 8 bits) does to the attribute A, as A :=
// (A and keep) or set; 7 (swap the colours) and 8 (hidden) are not of that form.
struct AttributeChange {
    std::uint8_t keep = 0xFF;
    std::uint8_t set = 0;
};
constexpr std::array<AttributeChange, 256> AttributeChanges = [] {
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

// What each value of the art dialect's "m" does to the pen, as masks, so that the
// common values take no branch: the attribute (low byte) and the flags (high byte)
// together := (both and keep) or set, a 24-bit colour kept only where its keep says;
// a special value (38, 48, 100-107) then does more.
enum class ArtSpecial : std::uint8_t { none, extended_foreground, extended_background, bright_background };
struct ArtChange {
    std::uint16_t keep = 0xFFFF;
    std::uint16_t set = 0;
    ArtSpecial special = ArtSpecial::none;
    std::uint32_t keep_foreground = 0xFFFFFFFF; // 0: the 24-bit foreground goes
    std::uint32_t keep_background = 0xFFFFFFFF;
};
constexpr std::uint16_t KeepFlags = 0xFF00;
constexpr std::uint16_t flags_part(std::uint8_t flags) { return static_cast<std::uint16_t>(flags << 8); }
constexpr std::array<ArtChange, 108> ArtChanges = [] {
    std::array<ArtChange, 108> changes{};
    changes[0] = {0x0000, 0x0007, ArtSpecial::none, 0, 0}; // the pen as it starts
    changes[1].set = 0x08; // bright
    changes[2].keep = changes[22].keep = 0xFFF7;
    changes[5].set = changes[6].set = 0x80; // blink
    changes[25].keep = 0xFF7F;
    changes[7].set = flags_part(PenReverse);
    changes[27].keep = static_cast<std::uint16_t>(~flags_part(PenReverse));
    changes[8].set = flags_part(PenHidden);
    changes[28].keep = static_cast<std::uint16_t>(~flags_part(PenHidden));
    changes[38].special = ArtSpecial::extended_foreground;
    changes[48].special = ArtSpecial::extended_background;
    for (std::size_t colour = 0; colour < 9; ++colour) {
        // 30-37 and 39 (the default, light grey); 40-47 and 49 (black)
        const std::size_t value = colour < 8 ? colour : 9;
        const std::uint8_t c = colour < 8 ? ColourMap[colour] : 0;
        ArtChange& foreground = changes[30 + value];
        foreground.keep = static_cast<std::uint16_t>(~flags_part(PenBrightForeground) & 0xFFF8);
        foreground.set = colour < 8 ? c : 7;
        foreground.keep_foreground = 0;
        ArtChange& background = changes[40 + value];
        background.keep = 0xFF8F;
        background.set = static_cast<std::uint16_t>(c << 4);
        background.keep_background = 0;
        if (colour == 8) break;
        changes[90 + colour] = foreground; // aixterm's bright colours: a colour, not bold
        changes[90 + colour].set = static_cast<std::uint16_t>(c | flags_part(PenBrightForeground));
        changes[100 + colour] = background;
        changes[100 + colour].special = ArtSpecial::bright_background;
    }
    return changes;
}();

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

// The attribute and 24-bit colours of a pen with 24-bit colours, reverse or hiding: the
// colours swapped for reverse (bright and blink stay where they are, as on a PC), the
// foreground made the background's for hidden. Out of line, so that the path of the
// common pen (take_pen) stays short.
[[gnu::noinline]] void take_coloured_pen(AnsiState& state)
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

// The pen's attribute and 24-bit colours, as the cells written next take them; inline,
// as after every "m" of art.
inline void take_pen(AnsiState& state)
{
    const AnsiPen& pen = state.Pen;
    if (pen.Rgb == CellRgb{} && (pen.Flags & (PenReverse | PenHidden)) == 0) { // the pen of most art
        state.Attribute = static_cast<std::uint8_t>(pen.Attribute | ((pen.Flags & PenBrightForeground) != 0 ? 8 : 0));
        state.Colours = CellRgb{};
        return;
    }
    take_coloured_pen(state);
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
    int a = state.Attribute;
    for (int i = 0; i < numbers.Count; ++i) {
        const int v = numbers.Values[static_cast<std::size_t>(i)] < 0 ? 0 : numbers.Values[static_cast<std::size_t>(i)] & 0xFF;
        if (v == 7) { // swap the colours; bright and blink stay in place
            a = (a & 0x88) | ((a & 7) << 4) | ((a >> 4) & 7);
        } else if (v == 8) { // hidden: foreground becomes the background colour
            a = ((a >> 4) & 7) * 0x11;
        } else {
            a = (a & AttributeChanges[static_cast<std::size_t>(v)].keep) | AttributeChanges[static_cast<std::size_t>(v)].set;
        }
    }
    state.Attribute = static_cast<std::uint8_t>(a);
}

void set_art_rendition(AnsiState& state)
{
    // The pen in locals while the numbers are walked (through the state, every store
    // would be read back by the next number), its attribute and flags as one word.
    const AnsiNumbers& numbers = state.Numbers;
    const AnsiPen start = numbers.Count == 0 ? AnsiPen{} : state.Pen;
    unsigned bits = start.Attribute | flags_part(start.Flags);
    CellRgb rgb = start.Rgb;
    for (int i = 0; i < numbers.Count; ++i) {
        const auto v = static_cast<std::uint32_t>(numbers.Values[static_cast<std::size_t>(i)]);
        if (v >= ArtChanges.size()) continue; // not a PC's (or negative): ignored
        const ArtChange& change = ArtChanges[v];
        bits = (bits & change.keep) | change.set;
        rgb.foreground &= change.keep_foreground;
        rgb.background &= change.keep_background;
        if (change.special == ArtSpecial::none) continue;
        if (change.special == ArtSpecial::bright_background) { // exact, beside its dim fallback
            rgb.background = RgbGiven | VgaColours[static_cast<std::size_t>(((bits >> 4) & 7) | 8)];
            continue;
        }
        state.Pen = AnsiPen{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), rgb};
        i = extended_colour(state, i, change.special == ArtSpecial::extended_foreground);
        bits = state.Pen.Attribute | flags_part(state.Pen.Flags);
        rgb = state.Pen.Rgb;
    }
    state.Pen = AnsiPen{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), rgb};
    take_pen(state);
}

void set_true_colour(AnsiState& state)
{
    const AnsiNumbers& numbers = state.Numbers;
    if (numbers.Count != 4 || numbers[0] > 1) return;
    const std::uint32_t rgb = given(numbers[1], numbers[2], numbers[3]);
    (numbers[0] == 1 ? state.Pen.Rgb.foreground : state.Pen.Rgb.background) = rgb;
    take_pen(state);
}
