#include "vistrel_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "file_status.h"
#include "pack_reader.h"
#include "regular_file.h"

namespace {

VistrelCommand refused(const std::string& message)
{
    VistrelCommand command;
    command.action = VistrelCommand::refuse;
    command.message = "vistrel: " + message;
    return command;
}

// Empty when the file can be shown: a regular file (or a link to one) that opens for
// reading; otherwise why not.
std::string file_problem(const std::string& path)
{
    const FileStatus status = status_of(path);
    if (status.kind == FileStatus::none) return std::strerror(status.error);
    if (status.kind == FileStatus::directory) return "a directory (name one directory alone to see its release)";
    if (status.kind != FileStatus::regular) return "not a regular file";
    int error = 0;
    if (!open_regular_file(path, error).is_open()) return std::strerror(error);
    return {};
}

bool is_directory(const std::string& path) { return status_of(path).kind == FileStatus::directory; }

std::string quoted(const std::string& path)
{
    std::string shown(1, '\'');
    shown += printable_argument(path);
    shown += '\'';
    return shown;
}

// Empty when the picture may take the output's name: a new name, or a file that is
// nothing else named on the command line (the art itself, through a link or a hard
// link or by the same name) and has no other name that a replacing picture would
// leave holding the old file; otherwise why not.
std::string output_problem(const std::string& output, const std::vector<std::string>& arguments)
{
    const FileStatus status = status_of(output);
    for (const std::string& argument : arguments)
        if (argument == output || same_file(status, status_of(argument))) return "it is the art file " + quoted(argument);
    if (status.kind == FileStatus::regular && status.links > 1) return "it has other names (a hard link)";
    return {};
}

// The value of --max-pixels=N: a count of pixels of at least 1; 0 when it is not one.
std::int64_t pixel_limit(std::string_view value)
{
    std::int64_t pixels = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    return error == std::errc{} && end == value.data() + value.size() && pixels > 0 ? pixels : 0;
}

} // namespace

VistrelCommand plan_vistrel_command(const CommandLineResult& command_line)
{
    const auto has = [&](std::string_view option) {
        return std::find(command_line.options.begin(), command_line.options.end(), option) !=
               command_line.options.end();
    };
    const std::vector<std::string>& operands = command_line.operands;
    VistrelCommand command;
    const auto limit = std::find_if(command_line.options.begin(), command_line.options.end(),
                                    [](const std::string& option) { return option.starts_with("--max-pixels="); });
    if (has("--pixels") && (has("--png") || operands.empty() || (operands.size() == 1 && is_directory(operands[0]))))
        return refused("--pixels goes with files named for the art view (see vistrel --help)");
    if (has("--png")) {
        if (operands.empty() || operands.size() > 2)
            return refused("--png takes a file and, optionally, the picture's name (see vistrel --help)");
        if (const std::string problem = file_problem(operands[0]); !problem.empty())
            return refused("cannot show " + quoted(operands[0]) + ": " + problem);
        command.action = VistrelCommand::png_export;
        command.files = {operands[0]};
        command.cell_width = has("--narrow") ? 8 : 9;
        command.pack = is_pack_file(operands[0]);
        if (command.pack) {
            // A picture a member, into a directory of the user's.
            if (operands.size() != 2 || !is_directory(operands[1]))
                return refused(quoted(operands[0]) + " is an artpack: name a directory for its pictures");
            command.png_path = operands[1];
        } else {
            command.png_path = operands.size() == 2 ? operands[1] : operands[0] + ".png";
            if (const std::string problem = output_problem(command.png_path, {operands[0]}); !problem.empty())
                return refused("will not write the picture over " + quoted(command.png_path) + ": " + problem);
        }
        if (limit != command_line.options.end()) {
            command.max_pixels = pixel_limit(std::string_view(*limit).substr(limit->find('=') + 1));
            if (command.max_pixels == 0)
                return refused("--max-pixels= takes a number of pixels, such as --max-pixels=500000000");
        }
        return command;
    }
    if (has("--narrow")) return refused("--narrow goes with --png (see vistrel --help)");
    if (limit != command_line.options.end()) return refused("--max-pixels= goes with --png (see vistrel --help)");
    if (operands.empty()) return command;
    if (operands.size() == 1 && is_directory(operands[0])) {
        if (::access(operands[0].c_str(), R_OK | X_OK) != 0)
            return refused("cannot open the directory " + quoted(operands[0]) + ": " + std::strerror(errno));
        command.directory = operands[0];
        return command;
    }
    for (const std::string& file : operands)
        if (const std::string problem = file_problem(file); !problem.empty())
            return refused("cannot show " + quoted(file) + ": " + problem);
    command.action = VistrelCommand::art_view;
    command.files = operands;
    command.pixels = has("--pixels");
    return command;
}
