// The programs take no arguments; --help and --version answer as GNU programs do,
// --window (anywhere) asks for the window console, and anything else is refused with
// a one-line usage message and status 2.
#pragma once

#include <string>
#include <string_view>

struct ProgramInfo {
    std::string_view name;    // "zolapp"
    std::string_view summary; // one line on what the program does
    std::string_view usage;   // the help text after the summary: keys, files
};

struct CommandLineResult {
    enum Action { run, print_and_exit } action = run;
    int exit_code = 0;
    bool to_standard_error = false;
    std::string text;
    bool window = false; // --window was given
};

CommandLineResult parse_command_line(int argc, const char* const* argv, const ProgramInfo& program);
// Prints and exits unless the program is to run.
CommandLineResult handle_command_line(int argc, const char* const* argv, const ProgramInfo& program);
