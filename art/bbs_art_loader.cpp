/*
 * Each chunk goes through take_translated, which empties the translated buffer, lets one of the
 * two translators append ANSI text to it, and passes the result to take_ansi_art. The translators
 * work a byte at a time and keep an unfinished code in pending, which lives in the loader's Bbs
 * state, so a code may be split over chunks at any byte. finish_bbs_art has to come last: it hands
 * over what is still pending before it ends the ANSI loader's work.
 */
#include "bbs_art_loader.h"

#include <array>
#include <string_view>

#include "art_ansi_loader.h"
#include "art_loader_state.h"

namespace {

// ANSI's colour numbers for the PC's (PC 1 blue is ANSI 4, PC 4 red is ANSI 1...).
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The SGR sequence that sets an attribute from scratch.
std::string attribute_sgr(int attribute)
{
    // The leading 0 drops bold and blink left by an earlier attribute. For 0x1E, bit 3 gives "1;",
    // foreground 6 becomes ANSI 3 and background 1 becomes ANSI 4: ESC[0;1;33;44m.
    std::string sgr = "\x1b[0;";
    if ((attribute & 0x08) != 0) sgr += "1;";
    if ((attribute & 0x80) != 0) sgr += "5;";
    sgr += "3" + std::to_string(AnsiColour[static_cast<std::size_t>(attribute & 7)]) + ";4" +
           std::to_string(AnsiColour[static_cast<std::size_t>((attribute >> 4) & 7)]) + "m";
    return sgr;
}

const std::string ClearAndHome = "\x1b[2J\x1b[1;1H";

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What the held-back PCBoard text starting with '@' is: a whole code (its translation
// appended, true), a code so far (false, held), or no code (pending left alone, true).
enum class CodeState { whole, partial, none };

// Asked again after each byte added, so code holds at least two characters, and out is written to
// only when the answer is whole.
CodeState pcboard_code(const std::string& code, std::string& out)
{
    constexpr std::string_view Clear = "@CLS@";
    constexpr std::string_view Position = "@POS:";
    const auto prefix_of = [&](std::string_view word) {
        return code.size() <= word.size() && word.substr(0, code.size()) == code;
    };
    if (code.size() >= 2 && (code[1] == 'X' || code[1] == 'x')) {
        // A wrong digit is refused as soon as it comes, so ordinary text after "@X" is not held
        // back longer than needed.
        if (code.size() >= 3 && hex_digit(code[2]) < 0) return CodeState::none;
        if (code.size() < 4) return CodeState::partial;
        if (hex_digit(code[3]) < 0) return CodeState::none;
        out += attribute_sgr(hex_digit(code[2]) << 4 | hex_digit(code[3]));
        return CodeState::whole;
    }
    if (prefix_of(Clear)) {
        if (code.size() < Clear.size()) return CodeState::partial;
        out += ClearAndHome;
        return CodeState::whole;
    }
    if (code.size() <= Position.size()) return prefix_of(Position) ? CodeState::partial : CodeState::none;
    if (code.substr(0, Position.size()) != Position) return CodeState::none;
    // The digits without the character just added: "@POS:12@" gives "12".
    const std::string digits = code.substr(Position.size(), code.size() - Position.size() - 1);
    const char last = code.back();
    // A fourth digit ends the attempt, which also keeps the number small enough for std::stoi.
    if (is_digit(last)) return digits.size() < 3 ? CodeState::partial : CodeState::none;
    if (last != '@' || digits.empty()) return CodeState::none;
    const int column = std::stoi(digits);
    // The row's start plus a move right, so the row need not be known: column 12 gives a carriage
    // return and ESC[11C. Columns 0 and 1 need no move, and a count of 0 would commonly be taken
    // as 1.
    out += "\r";
    if (column > 1) out += "\x1b[" + std::to_string(column - 1) + "C";
    return CodeState::whole;
}

// Avatar's ^V commands: the code after ^V and the bytes of argument it takes.
struct AvatarCommand {
    std::uint8_t code;
    int arguments;
};
constexpr std::array<AvatarCommand, 8> AvatarCommands = {{
    {1, 1}, // attribute
    {2, 0}, // blink on
    {3, 0}, // up
    {4, 0}, // down
    {5, 0}, // left
    {6, 0}, // right
    {7, 0}, // clear to the end of the row
    {8, 2}, // row, column
}};

// The translation of a whole ^V command (code and arguments in `command`).
void avatar_command(const std::string& command, std::string& out)
{
    // Arguments start after ^V and the code. The caller must have collected all of them, as
    // nothing here checks the length.
    const auto argument = [&](std::size_t k) { return static_cast<std::uint8_t>(command[2 + k]); };
    switch (command[1]) {
    // Bit 7 is masked off, so attribute_sgr's reset leaves blink off until a ^V^B.
    case 1: out += attribute_sgr(argument(0) & 0x7F); break;
    case 2: out += "\x1b[5m"; break;
    case 3: out += "\x1b[A"; break;
    case 4: out += "\x1b[B"; break;
    case 5: out += "\x1b[D"; break;
    case 6: out += "\x1b[C"; break;
    case 7: out += "\x1b[K"; break;
    // Only codes found in AvatarCommands get here, so what remains is 8; a new table entry needs
    // its own case.
    default: out += "\x1b[" + std::to_string(argument(0)) + ";" + std::to_string(argument(1)) + "H"; break;
    }
}

int avatar_arguments(std::uint8_t code)
{
    for (const AvatarCommand& command : AvatarCommands)
        if (command.code == code) return command.arguments;
    return -1;
}

bool take_translated(ArtLoad& load, std::span<const std::uint8_t> chunk,
                     void (*translate)(std::span<const std::uint8_t>, std::string&, std::string&))
{
    BbsArtState& state = load.Loader->Bbs;
    state.translated.clear();
    translate(chunk, state.pending, state.translated);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(state.translated.data());
    return take_ansi_art(load, std::span(bytes, state.translated.size()));
}

} // namespace

void translate_pcboard(std::span<const std::uint8_t> chunk, std::string& pending, std::string& out)
{
    for (const std::uint8_t byte : chunk) {
        const char c = static_cast<char>(byte);
        if (pending.empty()) {
            if (c == '@')
                pending = "@";
            else
                out += c;
            continue;
        }
        pending += c;
        switch (pcboard_code(pending, out)) {
        case CodeState::partial: break;
        case CodeState::whole: pending.clear(); break;
        case CodeState::none: {
            // Not a code: the '@' is text, and what followed it is read again.
            const std::string rest = pending.substr(1);
            out += '@';
            // Emptied first because the call below fills pending itself, from a copy one byte
            // shorter each time, so the recursion ends. With "@@X1F" the first '@' becomes text
            // and the second is pending again when the X comes.
            pending.clear();
            translate_pcboard(std::span(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()), pending, out);
            break;
        }
        }
    }
}

void translate_avatar(std::span<const std::uint8_t> chunk, std::string& pending, std::string& out)
{
    for (const std::uint8_t byte : chunk) {
        if (pending.empty()) {
            if (byte == 0x16 || byte == 0x19)
                pending += static_cast<char>(byte);
            else if (byte == 0x0C)
                out += ClearAndHome + attribute_sgr(3);
            else
                out += static_cast<char>(byte);
            continue;
        }
        pending += static_cast<char>(byte);
        if (pending[0] == 0x19) { // ^Y glyph count
            if (pending.size() < 3) continue;
            // The bytes 19 41 05 give "AAAAA", and a count of 0 gives nothing. Without the cast, a
            // count above 127 could turn negative and then into a huge length.
            out.append(static_cast<std::uint8_t>(pending[2]), pending[1]);
            pending.clear();
            continue;
        }
        const int arguments = avatar_arguments(static_cast<std::uint8_t>(pending[1]));
        if (arguments < 0) { // not a command we know: both bytes are text
            out += pending;
            pending.clear();
            continue;
        }
        // Argument bytes are only counted, not looked at, so a 0x16 among them does not begin a
        // new command.
        if (static_cast<int>(pending.size()) < 2 + arguments) continue;
        avatar_command(pending, out);
        pending.clear();
    }
}

bool take_pcboard_art(ArtLoad& load, std::span<const std::uint8_t> chunk)
{
    return take_translated(load, chunk, translate_pcboard);
}

bool take_avatar_art(ArtLoad& load, std::span<const std::uint8_t> chunk)
{
    return take_translated(load, chunk, translate_avatar);
}

void finish_bbs_art(ArtLoad& load)
{
    BbsArtState& state = load.Loader->Bbs;
    if (!state.pending.empty()) {
        // Sent straight to the ANSI loader, since the translator would only hold the unfinished
        // code back again.
        const std::string rest = std::move(state.pending);
        state.pending.clear();
        take_ansi_art(load, std::span(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()));
    }
    finish_ansi_art(load);
}
