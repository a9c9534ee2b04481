// The programs' command lines: --help and --version answer as GNU programs do, and
// --window (anywhere) asks for the window console. A program without operands
// (zolapp) refuses every other argument with a one-line usage message and status 2;
// one with operands (vistrel) gets its operands and the options it names, and refuses
// other options, and an option that takes a value without one, in the same manner.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file operand that stands for standard input, as in other tools.
constexpr std::string_view StandardInputOperand = "-";

struct ProgramInfo {
    std::string_view name;    // "zolapp"
    std::string_view summary; // one line on what the program does
    std::string_view usage;   // the help text after the summary: keys, files
    std::string_view synopsis = {}; // what follows the name on each usage line, a line each
    bool takes_operands = false;
    // Beside --help and --version; one ending in "=" (--colours=) takes a value, joined
    // to it (--colours=256) or as the next argument (--colours 256), and comes out
    // joined.
    std::span<const std::string_view> options = {};
};

struct CommandLineResult {
    enum Action { run, print_and_exit } action = run;
    int exit_code = 0;
    bool to_standard_error = false;
    std::string text;
    bool window = false; // --window was given
    std::vector<std::string> options;  // as given, in order
    std::vector<std::string> operands; // everything else; all after "--"
};

CommandLineResult parse_command_line(int argc, const char* const* argv, const ProgramInfo& program);
// The argument as it may be shown on a terminal, control bytes and bytes that are not
// UTF-8 as \xNN.
std::string printable_argument(std::string_view argument);
// Prints and exits unless the program is to run.
CommandLineResult handle_command_line(int argc, const char* const* argv, const ProgramInfo& program);
