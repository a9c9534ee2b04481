#include "art_input.h"

#include <vector>

#include "command_line.h"
#include "file_descriptor.h"

const std::string& standard_input_bytes()
{
    if (!ArtInput.StandardInputRead) {
        ArtInput.StandardInputRead = true;
        std::vector<std::uint8_t> buffer(64 * 1024);
        for (long got; ArtInput.StandardInput.size() < StandardInputLimit &&
                       (got = read_some(ArtInput.StandardInputFd, buffer)) > 0;)
            ArtInput.StandardInput.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(got));
    }
    return ArtInput.StandardInput;
}

bool read_named_art(const std::string& name, ArtPiece& piece, std::string& error)
{
    if (name != StandardInputOperand) return read_art_file(name, piece, error);
    read_art_bytes(standard_input_bytes(), piece);
    return true;
}
