// Reading an art file into its canvas a chunk at a time, so that a caller can show the
// first page before the whole file is read, check a stop flag (a signal) between
// chunks, and never scans a file whole first. The SAUCE record and comment block are
// read from the file's end, the format is chosen (art_formats.h), and then each call
// of load_art_chunk reads and interprets the next ArtChunkBytes of the text. Reading
// stops at the text's end (the record, or a Ctrl-Z in text), at the row cap and at
// ArtByteCap bytes (the canvas is then cut), or at a failing read (the canvas keeps
// what came before, with a note in StoppedAt).
//
//   ArtLoad load;
//   if (!open_art_load(path, piece, load, error)) ...;   // not a regular file, unreadable
//   while (load_art_chunk(load))
//       if (stop) break;                                  // art_rows_final(load) rows are drawn for good
//   finish_art_load(load);                                // the canvas complete
//
// The piece must stay where it is until finish_art_load.
#pragma once

#include <csignal>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "art_loading.h"

// Opens the file, reads its SAUCE record and chooses its format; the canvas is started.
// False with a reason when the name is not a regular file or cannot be opened.
bool open_art_load(const std::string& path, ArtPiece& piece, ArtLoad& load, std::string& error);
// The same for a file's bytes in memory (they must outlive the load); `name` chooses
// the format where the record and the content do not.
void open_art_bytes(std::span<const std::uint8_t> bytes, std::string_view name, ArtPiece& piece, ArtLoad& load);
// Bytes in memory still coming in (standard input), at a place where they stay as they
// grow: the load reads no further than they have come, less what could yet be a SAUCE
// record and its comment block, until more_art_bytes says they are whole.
void open_arriving_art_bytes(std::span<const std::uint8_t> bytes, std::string_view name, ArtPiece& piece,
                             ArtLoad& load);
// More of them have come (the same bytes, longer); whole: all of them, the text then
// ending where the record found at their end says (a record that shapes the canvas, a
// width or iCE colours, is the caller's to read the bytes again for).
void more_art_bytes(ArtLoad& load, std::span<const std::uint8_t> bytes, bool whole);
// Reads and interprets the next chunk: false once nothing more is to be read.
bool load_art_chunk(ArtLoad& load);
// Canvas rows that no later byte can change (above the page the cursor can still reach).
int art_rows_final(const ArtLoad& load);
// Ends the load wherever it is: the canvas settled (finish_canvas) and the file closed.
void finish_art_load(ArtLoad& load);

// A whole load: the canvas of a file in memory.
void read_art_bytes(std::string_view file_bytes, ArtPiece& piece);
// The canvas of a file on disk, read a chunk at a time (a huge file costs only its
// canvas). False with a reason when it is not a regular file or cannot be opened; a
// read that fails later ends the text there. When `stop` is given and becomes non-zero,
// reading ends after the chunk being read and the canvas holds what came before it.
bool read_art_file(const std::string& path, ArtPiece& piece, std::string& error,
                   const volatile std::sig_atomic_t* stop = nullptr);
