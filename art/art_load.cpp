// The load engine: the SAUCE record from the file's end, the format's loader from the
// table, then the text a chunk at a time up to its end or ArtByteCap.
#include "art_load.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "art_loader_state.h"
#include "art_loaders.h"
#include "regular_file.h"

ArtLoad::ArtLoad() = default;
ArtLoad::ArtLoad(ArtLoad&&) noexcept = default;
ArtLoad& ArtLoad::operator=(ArtLoad&&) noexcept = default;
ArtLoad::~ArtLoad() = default;

namespace {

std::string file_name(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// `count` bytes of the source from `offset` (fewer at its end): a file's read into the
// buffer, bytes in memory taken where they are. False when reading fails.
bool source_bytes(const ArtLoad& load, std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& buffer,
                  std::span<const std::uint8_t>& bytes)
{
    if (load.Source.fd == -1) {
        const std::uint64_t from = std::min(offset, load.Source.size);
        bytes = load.Source.bytes.subspan(static_cast<std::size_t>(from),
                                          static_cast<std::size_t>(std::min(count, load.Source.size - from)));
        return true;
    }
    buffer.resize(static_cast<std::size_t>(count));
    const long got = read_at(load.Source, offset, buffer);
    bytes = std::span(buffer).first(got < 0 ? 0 : static_cast<std::size_t>(got));
    return got >= 0;
}

void start_load(ArtLoad& load, ArtPiece& piece, std::string_view name)
{
    load.Piece = &piece;
    load.Offset = 0;
    load.Finished = false;
    piece.Sauce = read_sauce_info(load.Source);
    load.TextEnd = piece.Sauce.TextBytes;
    load.Capped = load.TextEnd > ArtByteCap;
    if (load.Capped) load.TextEnd = ArtByteCap;
    load.Loader = std::make_unique<ArtLoaderState>();
    // The first bytes, for the formats known by their content; the load reads them again.
    std::span<const std::uint8_t> start;
    source_bytes(load, 0, std::min<std::uint64_t>(load.TextEnd, ArtChunkBytes), load.Loader->Chunk, start);
    load.Format = choose_art_format(piece.Sauce, name, start);
    piece.Format = load.Format;
    art_loader(load.Format).start(load);
}

} // namespace

bool open_art_load(const std::string& path, ArtPiece& piece, ArtLoad& load, std::string& error)
{
    int open_error = 0;
    FileDescriptor file = open_regular_file(path, open_error);
    if (!file.is_open()) {
        error = entry_exists(path) && !is_regular_file(path) ? "not a regular file" : std::strerror(open_error);
        return false;
    }
    load = ArtLoad{};
    load.Source = sized_file_source(file.fd);
    load.File = std::move(file);
    start_load(load, piece, file_name(path));
    return true;
}

void open_art_bytes(std::span<const std::uint8_t> bytes, std::string_view name, ArtPiece& piece, ArtLoad& load)
{
    load = ArtLoad{};
    load.Source = sized_memory_source(bytes);
    start_load(load, piece, file_name(name));
}

bool load_art_chunk(ArtLoad& load)
{
    if (load.Finished) return false;
    if (load.Offset >= load.TextEnd) {
        if (load.Capped) load.Piece->Canvas.Cut = true;
        load.Finished = true;
        return false;
    }
    std::span<const std::uint8_t> chunk;
    const bool read = source_bytes(load, load.Offset, std::min<std::uint64_t>(ArtChunkBytes, load.TextEnd - load.Offset),
                                   load.Loader->Chunk, chunk);
    if (!read || chunk.empty()) { // a failing read, or a file that shrank since its size was taken
        if (!read) load.Piece->Canvas.StoppedAt = "byte " + std::to_string(load.Offset) + ": " + std::strerror(errno);
        load.Finished = true;
        return false;
    }
    load.Offset += chunk.size();
    if (!art_loader(load.Format).take(load, chunk)) {
        load.Finished = true;
        return false;
    }
    return true;
}

int art_rows_final(const ArtLoad& load) { return art_loader(load.Format).rows_final(load); }

void finish_art_load(ArtLoad& load)
{
    if (load.Piece == nullptr) return;
    art_loader(load.Format).finish(load);
    load.Finished = true;
    load.Piece = nullptr;
    load.Loader.reset();
    load.File.close();
}

void read_art_bytes(std::string_view file_bytes, ArtPiece& piece)
{
    ArtLoad load;
    open_art_bytes({reinterpret_cast<const std::uint8_t*>(file_bytes.data()), file_bytes.size()}, "", piece, load);
    while (load_art_chunk(load)) {
    }
    finish_art_load(load);
}

bool read_art_file(const std::string& path, ArtPiece& piece, std::string& error, const volatile std::sig_atomic_t* stop)
{
    ArtLoad load;
    if (!open_art_load(path, piece, load, error)) return false;
    while (load_art_chunk(load))
        if (stop != nullptr && *stop != 0) break;
    finish_art_load(load);
    return true;
}

namespace {

// What arriving bytes keep back until they are whole: a record and the largest comment
// block, which the text must not take for art.
constexpr std::uint64_t SauceHoldBack = SauceRecordBytes + SauceCommentIdBytes + 255 * SauceCommentBytes;

std::uint64_t arrived_text_end(const ArtLoad& load, std::uint64_t size)
{
    const std::uint64_t end = size > SauceHoldBack ? size - SauceHoldBack : 0;
    return std::max(load.Offset, std::min(end, ArtByteCap));
}

} // namespace

void open_arriving_art_bytes(std::span<const std::uint8_t> bytes, std::string_view name, ArtPiece& piece,
                             ArtLoad& load)
{
    open_art_bytes(bytes, name, piece, load);
    piece.Sauce = SauceInfo{}; // a record can only be told at the end
    load.TextEnd = arrived_text_end(load, bytes.size());
}

void more_art_bytes(ArtLoad& load, std::span<const std::uint8_t> bytes, bool whole)
{
    load.Source = sized_memory_source(bytes);
    if (!whole) {
        load.TextEnd = arrived_text_end(load, bytes.size());
        return;
    }
    load.Piece->Sauce = read_sauce_info(load.Source);
    load.Capped = load.Piece->Sauce.TextBytes > ArtByteCap;
    load.TextEnd = std::max(load.Offset, std::min(load.Piece->Sauce.TextBytes, ArtByteCap));
}
