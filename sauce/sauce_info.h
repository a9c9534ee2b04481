// Every field of a SAUCE record, for the art view: the 128-byte record at a file's end
// with its optional comment block ("COMNT" and 64-byte lines) just before it. The view
// takes its width, its iCE-colour flag and the fields its info panel shows from here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sized_source.h"

constexpr int SauceRecordBytes = 128;
constexpr int SauceCommentBytes = 64;
constexpr int SauceCommentIdBytes = 5; // "COMNT"

struct SauceInfo {
    bool Present = false;
    // Code page 437 text, trailing blanks and NULs taken off.
    std::string Title;
    std::string Author;
    std::string Group;
    std::string Date; // CCYYMMDD as stored
    std::uint32_t FileSize = 0;
    std::uint8_t DataType = 0;
    std::uint8_t FileType = 0;
    std::array<std::uint16_t, 4> TInfo{};
    std::uint8_t CommentLines = 0; // as the record counts them
    std::uint8_t Flags = 0;
    std::string FontName;
    std::vector<std::string> Comments; // found only when the block's "COMNT" is in place
    // Bytes of the file before the record and its comment block: the text's end.
    std::uint64_t TextBytes = 0;
};

// Every field of a record that sauce_record_of (sauce_reader.h) found at the end of a
// file of file_bytes bytes; Present is false and the rest empty for any other bytes.
// TextBytes is set as if there were no comment block; sauce_comment_bytes says how
// many bytes before the record to read for it.
SauceInfo sauce_info_of(std::span<const std::uint8_t> record, std::uint64_t file_bytes);
// The size of the comment block the record announces (0 for none).
std::uint64_t sauce_comment_bytes(const SauceInfo& info);
// Takes the comment block (the sauce_comment_bytes before the record) into the info
// when it starts with "COMNT"; TextBytes then ends before it.
void take_sauce_comments(SauceInfo& info, std::span<const std::uint8_t> block);

// The record and its comment block at the end of a source, read with the one record
// reader (read_sauce_record): every field, TextBytes where the text before them ends.
// A source without a record has Present false and TextBytes its whole size.
SauceInfo read_sauce_info(const SizedSource& source);

// The width a character file declares (TInfo1 of character data, twice the file type
// of binary text), 0 when it declares none.
int sauce_columns(const SauceInfo& info);
// iCE colours: bit 0 of the flags of character and binary text data.
bool sauce_ice_colours(const SauceInfo& info);
// The rows a character file declares (TInfo2 of ASCII, ANSi, ANSiMation, PCBoard and
// Avatar text), 0 when it declares none.
int sauce_rows(const SauceInfo& info);

// The letter spacing a character or binary text file asks for (flag bits 1-2): 8 or 9
// pixel cells, or no preference.
enum class SauceSpacing { none, eight, nine };
SauceSpacing sauce_letter_spacing(const SauceInfo& info);
// The aspect ratio it was drawn for (flag bits 3-4): a CRT's tall pixels, to be
// stretched on square ones; square pixels; or no preference.
enum class SauceAspect { none, stretched, square };
SauceAspect sauce_aspect(const SauceInfo& info);

// "ANSi", "ASCII", "BinaryText"...: the data and file type as the panel names them.
std::string sauce_type_name(const SauceInfo& info);
