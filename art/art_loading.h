// An art file being loaded (art_load.h): the record the load engine and each format's
// loader share, the file and where its text ends, the format, and the loaders' state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "art_canvas.h"
#include "art_format.h"
#include "file_descriptor.h"
#include "sized_source.h"

// Bytes read and interpreted by one load_art_chunk.
constexpr std::size_t ArtChunkBytes = 64 * 1024;

// The state of each format's loader (art_formats.cpp).
struct ArtLoaderState;

struct ArtLoad {
    ArtPiece* Piece = nullptr;
    FileDescriptor File; // the file being read, or none for bytes in memory
    SizedSource Source;
    std::uint64_t Offset = 0;   // the next byte of the text to read
    std::uint64_t TextEnd = 0;  // where the text ends: before the record, or at ArtByteCap
    bool Capped = false;        // the text goes on past ArtByteCap
    ArtFormat Format = ArtFormat::ansi;
    bool Finished = false;      // nothing more is read
    std::unique_ptr<ArtLoaderState> Loader;

    ArtLoad();
    ArtLoad(ArtLoad&&) noexcept;
    ArtLoad& operator=(ArtLoad&&) noexcept;
    ~ArtLoad();
};
