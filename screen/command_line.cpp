#include "command_line.h"

#include <cstdio>
#include <cstdlib>

#ifndef ZOL_VERSION
#define ZOL_VERSION "1.0.0"
#endif

CommandLineResult parse_command_line(int argc, const char* const* argv, const ProgramInfo& program)
{
    CommandLineResult result;
    if (argc <= 1) return result;
    const std::string_view argument = argv[1];
    const std::string name(program.name);
    result.action = CommandLineResult::print_and_exit;
    if (argc == 2 && argument == "--help") {
        result.text = "Usage: " + name + "\n" + std::string(program.summary) + "\n\n" + std::string(program.usage) +
                      "\n  --help     show this help and exit\n  --version  show the version and exit\n";
    } else if (argc == 2 && argument == "--version") {
        result.text = name + " " ZOL_VERSION "\n";
    } else {
        result.exit_code = 2;
        result.to_standard_error = true;
        result.text = name + ": unexpected argument '" + std::string(argument) + "': " + name +
                      " takes no arguments and works on the current directory (see " + name + " --help)\n";
    }
    return result;
}

void handle_command_line(int argc, const char* const* argv, const ProgramInfo& program)
{
    const CommandLineResult result = parse_command_line(argc, argv, program);
    if (result.action == CommandLineResult::run) return;
    std::fputs(result.text.c_str(), result.to_standard_error ? stderr : stdout);
    std::exit(result.exit_code);
}
