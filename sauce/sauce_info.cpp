/*
 * Decodes the 128-byte record at a file's end into a SauceInfo and answers questions about width,
 * rows, colours and shape from it. read_sauce_info runs the sequence: fetch the record, decode its
 * fields, size the comment block, read that block and take it in. TextBytes carries the state
 * between these steps, ending first before the record and then before the comments.
 */
#include "sauce_info.h"

#include <string_view>

#include "sauce_reader.h"

namespace {

constexpr std::string_view SauceId = "SAUCE";
constexpr std::string_view CommentId = "COMNT";

// Offsets in the record.
constexpr int TitleAt = 7, TitleBytes = 35;
constexpr int AuthorAt = 42, AuthorBytes = 20;
constexpr int GroupAt = 62, GroupBytes = 20;
constexpr int DateAt = 82, DateBytes = 8;
constexpr int FileSizeAt = 90;
constexpr int DataTypeAt = 94, FileTypeAt = 95;
constexpr int TInfoAt = 96;
constexpr int CommentsAt = 104, FlagsAt = 105;
constexpr int FontAt = 106, FontBytes = 22;

constexpr std::uint8_t CharacterData = 1;
constexpr std::uint8_t BinaryTextData = 5;

std::string text_field(std::span<const std::uint8_t> bytes, int at, int length)
{
    // The length is explicit, so NULs inside a field stay in the string and only its tail is
    // trimmed. The caller keeps at + length within the bytes.
    std::string text(reinterpret_cast<const char*>(bytes.data()) + at, static_cast<std::size_t>(length));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

std::uint16_t word_at(std::span<const std::uint8_t> bytes, int at)
{
    // Low byte first: the bytes 90 01 (hex) give 400.
    return static_cast<std::uint16_t>(bytes[static_cast<std::size_t>(at)] | bytes[static_cast<std::size_t>(at + 1)]
                                                                                << 8);
}

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view id)
{
    return bytes.size() >= id.size() && std::string_view(reinterpret_cast<const char*>(bytes.data()), id.size()) == id;
}

// Character and binary text: the data the flags and the font name are given for.
bool text_data(const SauceInfo& info)
{
    return info.Present && (info.DataType == CharacterData || info.DataType == BinaryTextData);
}

} // namespace

SauceInfo sauce_info_of(std::span<const std::uint8_t> record, std::uint64_t file_bytes)
{
    SauceInfo info;
    info.TextBytes = file_bytes;
    // The fixed offsets below rely on this exact size: the last field ends at 106 + 22 = 128.
    if (record.size() != SauceRecordBytes || !starts_with(record, SauceId)) return info;
    info.Present = true;
    info.Title = text_field(record, TitleAt, TitleBytes);
    info.Author = text_field(record, AuthorAt, AuthorBytes);
    info.Group = text_field(record, GroupAt, GroupBytes);
    info.Date = text_field(record, DateAt, DateBytes);
    info.FileSize = static_cast<std::uint32_t>(word_at(record, FileSizeAt) | word_at(record, FileSizeAt + 2) << 16);
    info.DataType = record[DataTypeAt];
    info.FileType = record[FileTypeAt];
    for (int i = 0; i < 4; ++i) info.TInfo[static_cast<std::size_t>(i)] = word_at(record, TInfoAt + 2 * i);
    info.CommentLines = record[CommentsAt];
    info.Flags = record[FlagsAt];
    info.FontName = text_field(record, FontAt, FontBytes);
    info.TextBytes = file_bytes - SauceRecordBytes;
    return info;
}

std::uint64_t sauce_comment_bytes(const SauceInfo& info)
{
    if (!info.Present || info.CommentLines == 0) return 0;
    // Three lines give 5 + 3 x 64 = 197 bytes. A count that asks for more than lies before the
    // record yields 0, so that subtracting the size from TextBytes cannot wrap.
    const std::uint64_t bytes = SauceCommentIdBytes + std::uint64_t{SauceCommentBytes} * info.CommentLines;
    return bytes <= info.TextBytes ? bytes : 0;
}

void take_sauce_comments(SauceInfo& info, std::span<const std::uint8_t> block)
{
    // Call this once per info: a second successful call would append the lines again and move
    // TextBytes back again. An empty block fails the identifier test and changes nothing.
    if (block.size() != sauce_comment_bytes(info) || !starts_with(block, CommentId)) return;
    for (int line = 0; line < info.CommentLines; ++line)
        info.Comments.push_back(text_field(block, SauceCommentIdBytes + line * SauceCommentBytes, SauceCommentBytes));
    info.TextBytes -= block.size();
}

SauceInfo read_sauce_info(const SizedSource& source)
{
    SauceRecord record{};
    if (!read_sauce_record(source, record)) {
        SauceInfo none;
        none.TextBytes = source.size;
        return none;
    }
    SauceInfo info = sauce_info_of(record, source.size);
    if (const std::uint64_t comments = sauce_comment_bytes(info)) {
        std::vector<std::uint8_t> block(comments);
        // With 1000 bytes and three comment lines, TextBytes is 872 and the block is read at 675.
        // After a short read the info has no comments and TextBytes stays 872.
        if (read_at(source, info.TextBytes - comments, block) == static_cast<long>(block.size()))
            take_sauce_comments(info, block);
    }
    return info;
}

int sauce_columns(const SauceInfo& info)
{
    if (!info.Present) return 0;
    if (info.DataType == CharacterData) return info.TInfo[0];
    // Binary text keeps half its width in the file type: 80 stands for 160 columns, and the
    // largest, 255, for 510.
    if (info.DataType == BinaryTextData) return info.FileType * 2;
    return 0;
}

bool sauce_ice_colours(const SauceInfo& info) { return text_data(info) && (info.Flags & 1) != 0; }

int sauce_rows(const SauceInfo& info)
{
    constexpr std::uint8_t RipScript = 3; // its TInfo fields are pixels
    if (!info.Present || info.DataType != CharacterData || info.FileType > 5 || info.FileType == RipScript) return 0;
    return info.TInfo[1];
}

SauceSpacing sauce_letter_spacing(const SauceInfo& info)
{
    if (!text_data(info)) return SauceSpacing::none;
    // Flags of 13 (binary 01101) give 2 here, so nine; sauce_aspect gets 1 from the same byte, so
    // stretched. In both, 3 counts as no preference.
    switch ((info.Flags >> 1) & 3) {
    case 1: return SauceSpacing::eight;
    case 2: return SauceSpacing::nine;
    default: return SauceSpacing::none;
    }
}

SauceAspect sauce_aspect(const SauceInfo& info)
{
    if (!text_data(info)) return SauceAspect::none;
    switch ((info.Flags >> 3) & 3) {
    case 1: return SauceAspect::stretched;
    case 2: return SauceAspect::square;
    default: return SauceAspect::none;
    }
}

std::string sauce_type_name(const SauceInfo& info)
{
    static constexpr std::string_view DataTypes[] = {"None",       "Character", "Bitmap",  "Vector",    "Audio",
                                                     "BinaryText", "XBin",      "Archive", "Executable"};
    static constexpr std::string_view CharacterTypes[] = {"ASCII",  "ANSi", "ANSiMation", "RIP script", "PCBoard",
                                                          "Avatar", "HTML", "Source",     "TundraDraw"};
    // A character file type past the table falls through to the data type's name, so file type 9
    // gives "Character"; a data type of 9 gives "type 9".
    if (info.DataType == CharacterData && info.FileType < std::size(CharacterTypes))
        return std::string(CharacterTypes[info.FileType]);
    if (info.DataType < std::size(DataTypes)) return std::string(DataTypes[info.DataType]);
    return "type " + std::to_string(info.DataType);
}
