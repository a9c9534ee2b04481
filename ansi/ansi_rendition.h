// Select graphic rendition (m) in the two dialects, and the 24-bit colour sequence of
// today's art editors (t): the state's pen, and the attribute and colours cells are
// written in. What each number of "m" does is a table, so that a reader may carry the
// numbers out one by one as it reads them (the piece path) with the same result as
// set_rendition_1995 and set_art_rendition over the numbers read.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "ansi_state.h"

// The 1995 device's attribute changes, the numbers in order: 0 light grey on black, 1
// bright, 2 not, 5 and 6 blink, 7 the colours swapped, 8 hidden, 30-37 and 40-47 the
// colours; the low 8 bits of each; none at all restore NormalAttribute.
void set_rendition_1995(AnsiState& state);
// The art pen: 0 (or none) resets it, 1/22 bright, 5/25 blink, 7/27 reverse, 8/28
// hidden, 30-37/40-47 and 90-97/100-107 the colours, 39/49 the default ones, and
// 38/48 with 5;N (the 256 colours of xterm) or 2;R;G;B (24-bit).
void set_art_rendition(AnsiState& state);
// ESC[1;R;G;Bt sets the foreground, ESC[0;R;G;Bt the background; other forms are ignored.
void set_true_colour(AnsiState& state);
// The index of the colour (0xRRGGBB each) nearest to 0xRRGGBB, the first of equals.
int nearest_colour(std::span<const std::uint32_t> colours, std::uint32_t rgb);

// --- a number at a time ------------------------------------------------------------

// What each value of the 1995 "m" (its low 8 bits) does to the attribute A, as A :=
// (A and keep) or set; 7 (swap the colours) and 8 (hidden) are not of that form.
struct AttributeChange {
    std::uint8_t keep = 0xFF;
    std::uint8_t set = 0;
};
extern const std::array<AttributeChange, 256> AttributeChanges;

// The attribute after one number of the 1995 "m".
inline int attribute_1995(int attribute, std::int32_t number)
{
    const auto value = static_cast<std::size_t>(number < 0 ? 0 : number & 0xFF);
    if (value == 7) return (attribute & 0x88) | ((attribute & 7) << 4) | ((attribute >> 4) & 7); // bright and blink stay
    if (value == 8) return ((attribute >> 4) & 7) * 0x11; // hidden: the foreground becomes the background colour
    return (attribute & AttributeChanges[value].keep) | AttributeChanges[value].set;
}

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
// Values 0-107, then one past them that changes nothing, which every larger value (a
// number not a PC's) reads, so that it costs no branch.
constexpr std::uint32_t ArtValuesNoChange = 108;
extern const std::array<ArtChange, ArtValuesNoChange + 1> ArtChanges;

// The art pen while "m" changes it: its attribute and flags as one word (the flags the
// high byte), and its 24-bit colours.
struct ArtPenInHand {
    unsigned Bits = 0;
    CellRgb Rgb{};
};
constexpr unsigned pen_flag_bits(std::uint8_t flags) { return unsigned{flags} << 8; }
inline ArtPenInHand pen_in_hand(const AnsiPen& pen) { return {pen.Attribute | pen_flag_bits(pen.Flags), pen.Rgb}; }
inline AnsiPen pen_of(const ArtPenInHand& pen)
{
    return {static_cast<std::uint8_t>(pen.Bits), static_cast<std::uint8_t>(pen.Bits >> 8), pen.Rgb};
}

// The change one number of the art "m" makes to the pen; true for a special one, whose
// more set_art_rendition does (a reader that met one leaves the numbers to it).
inline bool change_art_pen(ArtPenInHand& pen, std::uint32_t number)
{
    const ArtChange& change = ArtChanges[std::min(number, ArtValuesNoChange)]; // a negative one is large
    pen.Bits = (pen.Bits & change.keep) | change.set;
    pen.Rgb.foreground &= change.keep_foreground;
    pen.Rgb.background &= change.keep_background;
    return change.special != ArtSpecial::none;
}

// The attribute and colours of a pen with 24-bit colours, reverse or hiding.
void take_coloured_pen(AnsiState& state);

// The pen set, and the attribute and colours the cells written next take from it.
inline void set_art_pen(AnsiState& state, const ArtPenInHand& pen)
{
    state.Pen = pen_of(pen);
    if (pen.Rgb == CellRgb{} && (pen.Bits & pen_flag_bits(PenReverse | PenHidden)) == 0) { // the pen of most art
        const bool bright = (pen.Bits & pen_flag_bits(PenBrightForeground)) != 0;
        state.Attribute = static_cast<std::uint8_t>(pen.Bits | (bright ? 8 : 0));
        state.Colours = CellRgb{};
        return;
    }
    take_coloured_pen(state);
}
