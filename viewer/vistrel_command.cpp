/*
 * Turns the parsed command line into one VistrelCommand that says what to run, or into a refusal
 * carrying the message to print. The planner first separates a start command such as +50 from the
 * file operands, then rejects options that contradict each other, then branches to a web page, a
 * picture, text, the release viewer or the art view. The first failed check returns at once, so
 * later branches rely on what earlier ones have ruled out. Entering the directory, exporting and
 * showing are left to the caller.
 */
#include "vistrel_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "art_exports.h"
#include "file_status.h"
#include "pack_reader.h"
#include "regular_file.h"

namespace {

// Callers pass the bare reason; the program name is put in front here. The other fields keep their
// defaults, so only action and message mean anything in a refusal.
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
    // Being a regular file does not prove it can be read, so it is opened once as a test, and a
    // failure such as a missing permission is reported through error.
    int error = 0;
    if (!open_regular_file(path, error).is_open()) return std::strerror(error);
    return {};
}

// Also false for a path that does not exist, so an artpack's output directory has to be there
// before the export.
bool is_directory(const std::string& path) { return status_of(path).kind == FileStatus::directory; }

std::string quoted(const std::string& path)
{
    std::string shown(1, '\'');
    shown += printable_argument(path);
    shown += '\'';
    return shown;
}

// The value of --max-pixels=N: a count of pixels of at least 1; 0 when it is not one.
std::int64_t pixel_limit(std::string_view value)
{
    std::int64_t pixels = 0;
    // from_chars stops at the first character that is not part of the number, so "500k" leaves end
    // short of the value's end and gives 0. An overflow sets error, and "-5" parses but fails the
    // test for more than zero.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    return error == std::errc{} && end == value.data() + value.size() && pixels > 0 ? pixels : 0;
}

// The value of an option given as "--name=value" (the last, if given more than once);
// false when it is not given.
bool option_value(const CommandLineResult& command_line, std::string_view name, std::string& value)
{
    bool found = false;
    // The character right after the name must be '=', so a longer option that merely begins with
    // the name does not match. For "--baud=2400" and the name "--baud", index 6 is '=' and the
    // value starts at index 7. "--baud=" counts as given, with an empty value.
    for (const std::string& option : command_line.options)
        if (option.starts_with(name) && option.size() > name.size() && option[name.size()] == '=') {
            value = option.substr(name.size() + 1);
            found = true;
        }
    return found;
}

// The colours of --colours=VALUE; false for a value it does not take.
bool take_colours(const std::string& value, VistrelCommand& command)
{
    struct Named {
        std::string_view name;
        ColourDepth depth;
    };
    constexpr Named Depths[] = {{"24bit", ColourDepth::direct},
                                {"256", ColourDepth::palette_256},
                                {"16", ColourDepth::colours_16},
                                {"8", ColourDepth::colours_8}};
    // "none" matches no entry of the table, so it falls through the loop and is accepted by the
    // final return; any other unlisted value ends there as false.
    command.plain_text = value == "none";
    for (const Named& named : Depths)
        if (value == named.name) {
            command.text_depth = named.depth;
            return true;
        }
    return command.plain_text;
}

// The rate of --baud=N: 300 to 115200 bits a second; 0 when it is not one.
int baud_rate(std::string_view value)
{
    int rate = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), rate);
    // Requires the whole value to be digits that fit an int: "2400x" stops at the x and is turned
    // down, as is "299" by the range below.
    const bool whole = error == std::errc{} && end == value.data() + value.size();
    return whole && rate >= 300 && rate <= 115200 ? rate : 0;
}

// A start command as less takes one after '+': a row number, G (the end), g (the top),
// or a search.
bool known_start_command(std::string_view command)
{
    // The tests below read command[0], which needs at least one character.
    if (command.empty()) return false;
    if (command == "G" || command == "g") return true;
    if (command[0] == '/' || command[0] == '?') return command.size() > 1;
    // The digits are only checked, not converted, so no upper limit on the row is applied here.
    // "50" passes and "5G" does not.
    return std::all_of(command.begin(), command.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty when the files named can be shown; otherwise the refusal's line.
std::string files_problem(const std::vector<std::string>& files)
{
    // One bad file refuses the whole command, and the first one found is the one named. Standard
    // input has no path to examine, so it passes.
    for (const std::string& file : files)
        if (file != StandardInputOperand)
            if (const std::string problem = file_problem(file); !problem.empty())
                return "cannot show " + quoted(file) + ": " + problem;
    return {};
}

VistrelCommand plan_html(const std::vector<std::string>& operands)
{
    VistrelCommand command;
    if (operands.empty() || operands.size() > 2)
        return refused("--html takes a file and, optionally, the page's name (see vistrel --help)");
    // The default page name is made from the file's name, which standard input does not have.
    if (operands[0] == StandardInputOperand && operands.size() == 1)
        return refused("--html - reads standard input: name the page to write (see vistrel --help)");
    if (const std::string problem = files_problem({operands[0]}); !problem.empty()) return refused(problem);
    command.action = VistrelCommand::html_export;
    command.files = {operands[0]};
    // The comparison comes first so that "-" is not looked up as a path by is_pack_file.
    command.pack = operands[0] != StandardInputOperand && is_pack_file(operands[0]);
    if (command.pack) {
        // A page a member, into a directory of the user's.
        if (operands.size() != 2 || !is_directory(operands[1]))
            return refused(quoted(operands[0]) + " is an artpack: name a directory for its pages");
        command.html_path = operands[1];
        return command;
    }
    // The ending is added, not exchanged: "a.ans" becomes "a.ans.html".
    command.html_path = operands.size() == 2 ? operands[1] : operands[0] + ".html";
    if (const std::string problem = output_problem(command.html_path, {operands[0]}); !problem.empty())
        return refused("will not write the page over " + quoted(command.html_path) + ": " + problem);
    return command;
}

} // namespace

VistrelCommand plan_vistrel_command(const CommandLineResult& command_line, bool to_terminal, bool input_terminal)
{
    // Compares whole options, so it finds "--text" but not "--baud=2400"; options with a value go
    // through option_value or the prefix search for --max-pixels.
    const auto has = [&](std::string_view option) {
        return std::find(command_line.options.begin(), command_line.options.end(), option) !=
               command_line.options.end();
    };
    // The start command (+N), as less takes one, for the art view.
    std::vector<std::string> operands;
    std::string start_command;
    // A lone "+" is too short to be a start command and stays a file name, as does "./+50", which
    // begins with a dot. With several start commands each is checked and the last one is kept.
    for (const std::string& operand : command_line.operands) {
        if (operand.size() < 2 || operand[0] != '+') {
            operands.push_back(operand);
            continue;
        }
        start_command = operand.substr(1);
        if (!known_start_command(start_command))
            return refused("cannot start at " + quoted(operand) + ": +N starts at row N, +G at the end, +/TEXT at " +
                           "the first match (a file of that name: ./" + printable_argument(operand) + ")");
    }
    if (input_terminal && std::find(operands.begin(), operands.end(), StandardInputOperand) != operands.end())
        return refused("- stands for standard input, which is the terminal here: pipe the file in "
                       "(cat FILE | vistrel -)");
    std::string colours;
    const bool colours_given = option_value(command_line, "--colours", colours);
    std::string baud;
    const bool baud_given = option_value(command_line, "--baud", baud);
    // Each flag counts as 0 or 1, so --text with --png makes 2 and is refused, while 0 leaves the
    // choice to the operands further down.
    const int outputs = int{has("--text")} + int{has("--png")} + int{has("--html")};
    if (outputs > 1) return refused("--text, --png and --html go one at a time (see vistrel --help)");
    if (!start_command.empty() && outputs > 0)
        return refused("+" + printable_argument(start_command) + " goes with the art view (see vistrel --help)");
    if (baud_given && outputs > 0) return refused("--baud goes with the art view of files (see vistrel --help)");
    if (colours_given && (has("--png") || has("--html")))
        return refused("--colours goes with --text (see vistrel --help)");
    if (has("--pixels") && outputs > 0) return refused("--pixels goes with the art view (see vistrel --help)");
    // A start command, --baud, --colours and --pixels have already been refused beside --html, so
    // plan_html needs only the operands.
    if (has("--html")) return plan_html(operands);
    VistrelCommand command;
    // Searched for before the branches because both sides use it: --png reads the value, and
    // everything after that branch refuses the option's mere presence.
    const auto limit = std::find_if(command_line.options.begin(), command_line.options.end(),
                                    [](const std::string& option) { return option.starts_with("--max-pixels="); });
    if (has("--png")) {
        if (operands.empty() || operands.size() > 2)
            return refused("--png takes a file and, optionally, the picture's name (see vistrel --help)");
        // Calls file_problem directly, so "-" gets no exemption as standard input here and is
        // examined as an ordinary path.
        if (const std::string problem = file_problem(operands[0]); !problem.empty())
            return refused("cannot show " + quoted(operands[0]) + ": " + problem);
        command.action = VistrelCommand::png_export;
        command.files = {operands[0]};
        if (has("--narrow") && has("--wide")) return refused("--narrow and --wide ask for different cells");
        // 0 means neither option was given, which leaves the cell width to what the file itself
        // asks for.
        command.cell_width = has("--narrow") ? 8 : has("--wide") ? 9 : 0;
        command.crt_aspect = has("--aspect");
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
            // The view starts just past the '=', at index 13 of "--max-pixels=500000". pixel_limit
            // returns 0 for anything unusable, which the next test turns into a refusal.
            command.max_pixels = pixel_limit(std::string_view(*limit).substr(limit->find('=') + 1));
            if (command.max_pixels == 0)
                return refused("--max-pixels= takes a number of pixels, such as --max-pixels=500000000");
        }
        return command;
    }
    // Reached only without --png, whose branch returns in every case, so any of these options is
    // misplaced here.
    for (const std::string_view option : {"--narrow", "--wide", "--aspect"})
        if (has(option)) return refused(std::string(option) + " goes with --png (see vistrel --help)");
    if (limit != command_line.options.end()) return refused("--max-pixels= goes with --png (see vistrel --help)");
    // Must come before the next line, where an empty operand list would otherwise count as a wish
    // for the release viewer.
    if (has("--text") && operands.empty()) return refused("--text takes the files to write (see vistrel --help)");
    // A directory selects the release viewer only when it stands alone. Beside other files, or
    // with --text, it is treated as a file and files_problem refuses it.
    const bool release = operands.empty() || (operands.size() == 1 && is_directory(operands[0]) && !has("--text"));
    if (release && !start_command.empty())
        return refused("+" + printable_argument(start_command) + " goes with the files it opens (see vistrel --help)");
    if (release && has("--pixels")) return refused("--pixels goes with the files it shows (see vistrel --help)");
    // Text when asked for, or when the art view would show on something else than a
    // terminal (a pipe, a file), as less then writes its input out.
    const bool text = has("--text") || (!release && !to_terminal && !command_line.window);
    // text is also true when files go to a pipe without --text, so "vistrel --colours=16 a.ans |
    // cat" is accepted.
    if (colours_given && !text) return refused("--colours goes with --text (see vistrel --help)");
    if (baud_given && (text || release))
        return refused("--baud goes with the art view of files (see vistrel --help)");
    // The untouched default command is the plan for the release viewer in the current directory.
    if (operands.empty()) return command;
    if (release) {
        // Listing a directory needs read permission and entering it needs search permission, so
        // both are asked for before the caller changes into it.
        if (::access(operands[0].c_str(), R_OK | X_OK) != 0)
            return refused("cannot open the directory " + quoted(operands[0]) + ": " + std::strerror(errno));
        command.directory = operands[0];
        return command;
    }
    // Every file is checked before any is shown or written, so a bad last name does not surface
    // halfway through.
    if (const std::string problem = files_problem(operands); !problem.empty()) return refused(problem);
    command.files = operands;
    if (text) {
        command.action = VistrelCommand::text_export;
        // Tells the caller whether to use text_depth or to work out the depth from the
        // environment.
        command.colours_given = colours_given;
        if (colours_given && !take_colours(colours, command))
            return refused("--colours takes 24bit, 256, 16, 8 or none, not " + quoted(colours));
        return command;
    }
    command.action = VistrelCommand::art_view;
    command.start_command = start_command;
    command.pixels = has("--pixels");
    if (baud_given) {
        command.baud = baud_rate(baud);
        // baud_rate gives 0 for an unusable rate, and the caller starts playback only for a rate
        // above 0, so a bad value is refused here instead of being silently ignored.
        if (command.baud == 0) return refused("--baud takes a rate of 300 to 115200 (bits a second), not " + quoted(baud));
    }
    return command;
}
