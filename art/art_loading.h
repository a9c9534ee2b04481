// The state of one load of an art file (art_load.h): where the text is read from, how
// far, the format chosen and its loader's state. Apart from the load's operations, so
// that the loaders, which take it, need nothing of the engine that walks their table.
#pragma once

#include <cstdint>
#include <memory>

#include "art_canvas.h"
#include "art_formats.h"
#include "file_descriptor.h"
#include "sized_source.h"

// Bytes read and interpreted by one load_art_chunk.
constexpr std::size_t ArtChunkBytes = 64 * 1024;

// The state of each format's loader (art_loader_state.h).
struct ArtLoaderState;

struct ArtLoad {
    ArtPiece* Piece = nullptr;
    FileDescriptor File; // the file being read, or none for bytes in memory
    SizedSource Source;
    // The next byte of the text to read, and where the text ends: before the record, or at
    // ArtByteCap. A loader's start may move both past a header and before a trailer.
    std::uint64_t Offset = 0;
    std::uint64_t TextEnd = 0;
    bool Capped = false; // the text goes on past ArtByteCap
    ArtFormat Format = ArtFormat::ansi;
    bool Finished = false; // nothing more is read
    std::unique_ptr<ArtLoaderState> Loader;

    ArtLoad();
    ArtLoad(ArtLoad&&) noexcept;
    ArtLoad& operator=(ArtLoad&&) noexcept;
    ~ArtLoad();
};
