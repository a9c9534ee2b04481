/*
 * Gathers standard input in chunks into the shared ArtInput, where the bytes stay to be handed out
 * again, and sends an art's name either there or to read_art_file.
 */
#include "art_input.h"

#include <vector>

#include "command_line.h"
#include "file_descriptor.h"

bool read_standard_input(int wait_ms)
{
    std::string& bytes = ArtInput.StandardInput;
    if (!ArtInput.StandardInputStarted) {
        ArtInput.StandardInputStarted = true;
        bytes.reserve(StandardInputLimit); // so that the bytes never move as they come
    }
    if (ArtInput.StandardInputEnded) return false;
    if (!readable_within(ArtInput.StandardInputFd, wait_ms)) return true;
    const std::size_t had = bytes.size();
    const std::size_t room = std::min<std::size_t>(64 * 1024, StandardInputLimit - had);
    // The string grows first so that read_some can write straight into it, then shrinks to what
    // came: 100 bytes held and 20 read leave 120. A failed read counts as 0 bytes and ends the
    // input.
    bytes.resize(had + room);
    const long got = read_some(ArtInput.StandardInputFd,
                               {reinterpret_cast<std::uint8_t*>(bytes.data()) + had, room});
    bytes.resize(had + static_cast<std::size_t>(got > 0 ? got : 0));
    ArtInput.StandardInputEnded = got <= 0 || bytes.size() >= StandardInputLimit;
    return !ArtInput.StandardInputEnded;
}

const std::string& standard_input_bytes()
{
    while (read_standard_input(-1)) {
    }
    return ArtInput.StandardInput;
}

bool read_named_art(const std::string& name, ArtPiece& piece, std::string& error)
{
    if (name != StandardInputOperand) return read_art_file(name, piece, error);
    read_art_bytes(standard_input_bytes(), piece);
    return true;
}
