/*
 * Turns the parsed options and operands into a single command before anything is opened for
 * showing. --png is settled first, then a --narrow left without it, then the release viewer for no
 * operands or one directory, and only then a list of files. Files to be shown go through one
 * check, and the first problem found ends the planning with a refusal that carries its message.
 */
#include "vistrel_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "a directory (name one directory alone to see its release)";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    int error = 0;
    // stat succeeds even on a file the user may not read, so only a real open settles that.
    if (!open_regular_file(path, error).is_open()) return std::strerror(error);
    return {};
}

bool is_directory(const std::string& path)
{
    struct stat info {};
    // A failed stat counts as no directory, so a single missing name goes on to file_problem,
    // which gives the reason.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string quoted(const std::string& path)
{
    std::string shown(1, '\'');
    shown += printable_argument(path);
    shown += '\'';
    return shown;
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
    if (has("--png")) {
        if (operands.empty() || operands.size() > 2)
            return refused("--png takes a file and, optionally, the picture's name (see vistrel --help)");
        if (const std::string problem = file_problem(operands[0]); !problem.empty())
            return refused("cannot show " + quoted(operands[0]) + ": " + problem);
        command.action = VistrelCommand::png_export;
        command.files = {operands[0]};
        // The suffix is added, not swapped: art.ans gives art.ans.png. A name given as second
        // operand is taken as it stands, unchecked here.
        command.png_path = operands.size() == 2 ? operands[1] : operands[0] + ".png";
        command.cell_width = has("--narrow") ? 8 : 9;
        return command;
    }
    if (has("--narrow")) return refused("--narrow goes with --png (see vistrel --help)");
    // The untouched command already means the release viewer in the current directory.
    if (operands.empty()) return command;
    if (operands.size() == 1 && is_directory(operands[0])) {
        // Listing the names needs read permission, reaching the files behind them search
        // permission.
        if (::access(operands[0].c_str(), R_OK | X_OK) != 0)
            return refused("cannot open the directory " + quoted(operands[0]) + ": " + std::strerror(errno));
        command.directory = operands[0];
        return command;
    }
    // A directory among several operands is refused here, and one bad name refuses the whole list.
    for (const std::string& file : operands)
        if (const std::string problem = file_problem(file); !problem.empty())
            return refused("cannot show " + quoted(file) + ": " + problem);
    command.action = VistrelCommand::art_view;
    command.files = operands;
    return command;
}
