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

// The pen's attribute and 24-bit colours, as the cells written next take them: the
// colours swapped for reverse (bright and blink stay where they are, as on a PC), the
// foreground made the background's for hidden.
void take_pen(AnsiState& state)
{
    const AnsiPen& pen = state.Pen;
    const bool rgb_foreground = (pen.Rgb.foreground & RgbGiven) != 0;
    const bool rgb_background = (pen.Rgb.background & RgbGiven) != 0;
    int foreground = rgb_foreground ? nearest_colour(VgaColours, pen.Rgb.foreground)
                                    : pen.Foreground | (pen.Bright || pen.BrightForeground ? 8 : 0);
    int background = rgb_background ? nearest_colour(std::span(VgaColours).first(8), pen.Rgb.background) : pen.Background;
    CellRgb colours = pen.Rgb;
    if (pen.Reverse) {
        const int swapped = background;
        background = foreground & 7;
        foreground = (foreground & 8) | swapped;
        colours = CellRgb{colours.background, colours.foreground};
    }
    if (pen.Hidden) {
        foreground = background;
        colours.foreground = colours.background;
    }
    state.Attribute = static_cast<std::uint8_t>(foreground | background << 4 | (pen.Blink ? 0x80 : 0));
    state.Colours = colours;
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
            (foreground ? state.Pen.Foreground : state.Pen.Background) = ColourMap[static_cast<std::size_t>(index)];
            (foreground ? state.Pen.Rgb.foreground : state.Pen.Rgb.background) = 0;
            if (foreground) state.Pen.BrightForeground = false;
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
    AnsiPen& pen = state.Pen;
    const AnsiNumbers& numbers = state.Numbers;
    if (numbers.Count == 0) pen = AnsiPen{};
    for (int i = 0; i < numbers.Count; ++i) {
        const int v = numbers.Values[static_cast<std::size_t>(i)];
        if (v >= 30 && v <= 37) {
            pen.Foreground = ColourMap[static_cast<std::size_t>(v - 30)];
            pen.BrightForeground = false;
            pen.Rgb.foreground = 0;
        } else if (v >= 40 && v <= 47) {
            pen.Background = ColourMap[static_cast<std::size_t>(v - 40)];
            pen.Rgb.background = 0;
        } else if (v >= 90 && v <= 97) { // aixterm's bright foregrounds
            pen.Foreground = ColourMap[static_cast<std::size_t>(v - 90)];
            pen.BrightForeground = true;
            pen.Rgb.foreground = 0;
        } else if (v >= 100 && v <= 107) { // and backgrounds, exact beside their dim fallback
            pen.Background = ColourMap[static_cast<std::size_t>(v - 100)];
            pen.Rgb.background = RgbGiven | VgaColours[pen.Background | 8u];
        } else {
            switch (v) {
            case 0: pen = AnsiPen{}; break;
            case 1: pen.Bright = true; break;
            case 2:
            case 22: pen.Bright = false; break;
            case 5:
            case 6: pen.Blink = true; break;
            case 25: pen.Blink = false; break;
            case 7: pen.Reverse = true; break;
            case 27: pen.Reverse = false; break;
            case 8: pen.Hidden = true; break;
            case 28: pen.Hidden = false; break;
            case 38: i = extended_colour(state, i, true); break;
            case 48: i = extended_colour(state, i, false); break;
            case 39:
                pen.Foreground = 7;
                pen.BrightForeground = false;
                pen.Rgb.foreground = 0;
                break;
            case 49:
                pen.Background = 0;
                pen.Rgb.background = 0;
                break;
            default: break; // italic, underline and the rest: not on a PC's screen
            }
        }
    }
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
