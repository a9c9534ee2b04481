// The image tool: crunches image sources (screen dumps) into the bytes the programs
// carry, and decodes any crunched file back into a screen dump.
//
//   image_tool source-to-cpp SOURCE.screen OUT.cpp   C++ source defining the image
//   image_tool header OUT.h SOURCE.screen...          declarations of all images
//   image_tool crunch SOURCE.screen OUT.bin           the crunched bytes alone
//   image_tool decode FILE                            a crunched file as a dump on stdout
//   image_tool opening-frames MENU.screen OUTDIR LIST.h  the curtain and logo frame sources,
//                                                     and a header listing them in order
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "crunch.h"
#include "opening_frames.h"
#include "screen_dump.h"
#include "uncrunch.h"

namespace {

// Returns exit status 1, so a command can report its error and leave in one return statement.
// Usage errors end the same way.
int fail(const std::string& message)
{
    std::fprintf(stderr, "image_tool: %s\n", message.c_str());
    return 1;
}

// Replaces the contents with the file's bytes, which binary mode leaves unaltered. An empty file
// counts as success and gives an empty string.
bool read_file(const std::string& path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Overwrites an existing file but does not create a missing directory. Binary mode matters for
// crunched output, where a byte of 10 must not be expanded into a two-byte line end on Windows.
bool write_file(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
    return static_cast<bool>(out);
}

// menu_screen.screen -> MenuScreen
std::string symbol_of(const std::string& path)
{
    const std::string stem = std::filesystem::path(path).stem().string();
    std::string symbol;
    bool upper = true;
    for (char c : stem) {
        if (c == '_' || c == '-') {
            upper = true;
            continue;
        }
        // Only the character after a separator is raised, and a digit passes unchanged, so
        // curtain_frame_1 becomes CurtainFrame1, the spelling that frame_list refers to. The cast
        // to unsigned char is needed because toupper is undefined for negative values other than
        // EOF.
        symbol += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return symbol;
}

// On failure the error starts with the path, ready to be handed to fail.
bool load_source(const std::string& path, TextPage& page, std::string& error)
{
    std::string text;
    if (!read_file(path, text)) {
        error = path + ": cannot read";
        return false;
    }
    if (!parse_page_dump(text, page, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// A const object at namespace scope is normally local to its file. The generated source includes
// images.h first because the extern declaration there gives the definition external linkage, so
// the image must also be among the sources passed to the header command.
int source_to_cpp(const std::string& source, const std::string& output)
{
    TextPage page{};
    std::string error;
    if (!load_source(source, page, error)) return fail(error);
    const std::vector<std::uint8_t> bytes = crunch(page);
    const std::string symbol = symbol_of(source);
    std::ostringstream out;
    out << "// Crunched from " << std::filesystem::path(source).filename().string()
        << " by image_tool; edit the source, not this file.\n"
        << "#include \"images.h\"\n\n";
    if (bytes.empty()) { // an image that writes nothing (C++ has no empty arrays)
        out << "const CrunchedImage " << symbol << "{};\n";
        return write_file(output, out.str()) ? 0 : fail(output + ": cannot write");
    }
    out << "namespace {\nconstexpr std::uint8_t Bytes[] = {";
    // The conversion to int prints a number, where a std::uint8_t would be streamed as a
    // character. A new line starts before indices 0, 20, 40 and so on.
    for (std::size_t i = 0; i < bytes.size(); ++i) out << (i % 20 == 0 ? "\n    " : " ") << int(bytes[i]) << ',';
    out << "\n};\n} // namespace\n\nconst CrunchedImage " << symbol << "{Bytes};\n";
    return write_file(output, out.str()) ? 0 : fail(output + ": cannot write");
}

// Uses only the names of the sources and opens none of them. The names go through symbol_of, as in
// source_to_cpp, so declaration and definition agree; two sources with the same stem would get the
// same symbol.
int header(const std::string& output, const std::vector<std::string>& sources)
{
    std::ostringstream out;
    out << "// The programs' screen images, crunched at build time from images/*.screen.\n"
        << "#pragma once\n\n#include \"uncrunch.h\"\n\n";
    for (const std::string& source : sources) out << "extern const CrunchedImage " << symbol_of(source) << ";\n";
    return write_file(output, out.str()) ? 0 : fail(output + ": cannot write");
}

int crunch_to_file(const std::string& source, const std::string& output)
{
    TextPage page{};
    std::string error;
    if (!load_source(source, page, error)) return fail(error);
    const std::vector<std::uint8_t> bytes = crunch(page);
    // Building the string from iterators keeps zero bytes, which a C string would end at.
    return write_file(output, std::string(bytes.begin(), bytes.end())) ? 0 : fail(output + ": cannot write");
}

int decode(const std::string& path)
{
    std::string bytes;
    if (!read_file(path, bytes)) return fail(path + ": cannot read");
    TextPage page{};
    // The encoder leaves out trailing blanks on attribute 0, so the page has to start filled with
    // them for those cells to come back.
    page.fill(TextCell{32, 0});
    uncrunch({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, page);
    std::fputs(dump_page(page).c_str(), stdout);
    return 0;
}

// The frames' arrays in playing order, over the symbols images.h declares.
std::string frame_list(const std::string& name, const std::string& symbol, int count)
{
    std::string list = "inline constexpr std::array<const CrunchedImage*, " + std::to_string(count) + "> " + name + " = {";
    // Frames count from 1, so the line breaks fall before frames 1, 9, 17 and so on. The
    // parentheses make a std::string of the ampersand and symbol first, since two character
    // pointers cannot be added.
    for (int frame = 1; frame <= count; ++frame) list += (frame % 8 == 1 ? "\n    " : " ") + ("&" + symbol) + std::to_string(frame) + ",";
    return list + "\n};\n";
}

// curtain_frame_1.screen ... and logo_frame_1.screen ..., the logo taken from the menu.
int opening_frames(const std::string& menu_source, const std::string& directory, const std::string& list_header)
{
    TextPage menu{};
    std::string error;
    // Loading the menu before the first write means that an unreadable or malformed one leaves no
    // output behind.
    if (!load_source(menu_source, menu, error)) return fail(error);
    const std::filesystem::path out(directory);
    for (int frame = 1; frame <= CurtainFrameCount; ++frame) {
        // These file names must turn into the symbols listed below when symbol_of converts them,
        // so a change here needs a matching change in the frame_list calls.
        const std::string path = (out / ("curtain_frame_" + std::to_string(frame) + ".screen")).string();
        if (!write_file(path, dump_page(curtain_frame(frame)))) return fail(path + ": cannot write");
    }
    for (int frame = 1; frame <= LogoFrameCount; ++frame) {
        const std::string path = (out / ("logo_frame_" + std::to_string(frame) + ".screen")).string();
        if (!write_file(path, dump_page(logo_frame(menu, frame)))) return fail(path + ": cannot write");
    }
    const std::string header = "// The opening's frames in playing order; made by image_tool opening-frames.\n"
                               "#pragma once\n\n#include <array>\n\n#include \"images.h\"\n\n" +
                               frame_list("CurtainFrames", "CurtainFrame", CurtainFrameCount) + "\n" +
                               frame_list("LogoFrames", "LogoFrame", LogoFrameCount);
    // The list is written only after the frame files; an earlier failure returns before this point
    // and leaves the frames already made in place.
    return write_file(list_header, header) ? 0 : fail(list_header + ": cannot write");
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "source-to-cpp") return source_to_cpp(args[1], args[2]);
    // The counts include the command word but not the program's name. This command takes a
    // variable number of sources, and with none it writes a header without declarations.
    if (args.size() >= 2 && args[0] == "header") return header(args[1], {args.begin() + 2, args.end()});
    if (args.size() == 3 && args[0] == "crunch") return crunch_to_file(args[1], args[2]);
    if (args.size() == 2 && args[0] == "decode") return decode(args[1]);
    if (args.size() == 4 && args[0] == "opening-frames") return opening_frames(args[1], args[2], args[3]);
    return fail("usage: image_tool source-to-cpp SOURCE OUT.cpp | header OUT.h SOURCE... | "
                "crunch SOURCE OUT.bin | decode FILE | opening-frames MENU.screen OUTDIR LIST.h");
}
