#include "command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cp437.h"

#ifndef ZOL_VERSION
// Must be a string literal, also when set by the build: the version text joins it to its
// neighbours at compile time.
#define ZOL_VERSION "1.0.0"
#endif

namespace {

// The argument as it may be shown on a terminal: control characters (C0, DEL, C1) and
// bytes that are not strict UTF-8 (overlong forms such as C1 9B included) become \xNN,
// so that an argument (a file name from a wildcard, say) cannot send the terminal an
// escape sequence with the error message.
std::string shown_argument(const std::string& argument)
{
    std::string shown;
    std::size_t pos = 0;
    while (pos < argument.size()) {
        const std::size_t start = pos;
        // The loop relies on next_utf8 moving pos past the bytes it read; start to pos is then the
        // character's own bytes, copied or escaped as a group.
        const char32_t c = next_utf8(argument, pos);
        // U+FFFD stands for malformed bytes here, so a real U+FFFD in the argument is escaped as
        // well, as \xef\xbf\xbd.
        const bool printable = c >= 0x20 && (c < 0x7F || c > 0x9F) && c != U'\uFFFD';
        if (printable) {
            shown.append(argument, start, pos - start);
            continue;
        }
        constexpr char Hex[] = "0123456789abcdef";
        for (std::size_t i = start; i < pos; ++i) {
            const auto byte = static_cast<unsigned char>(argument[i]);
            // High half first: ESC, 0x1B, gives digits 1 and 11, shown as \x1b. A C1 character
            // such as U+009B is two bytes and becomes \xc2\x9b.
            shown += {'\\', 'x', Hex[byte >> 4], Hex[byte & 15]};
        }
    }
    return shown;
}

} // namespace

std::string printable_argument(std::string_view argument) { return shown_argument(std::string(argument)); }

namespace {

CommandLineResult refused_option(const ProgramInfo& program, std::string_view argument, std::string_view problem)
{
    const std::string name(program.name);
    CommandLineResult result;
    result.action = CommandLineResult::print_and_exit;
    result.exit_code = 2;
    result.to_standard_error = true;
    result.text = name + ": " + std::string(problem) + " '" + shown_argument(std::string(argument)) + "' (see " +
                  name + " --help)\n";
    return result;
}

// "Usage: NAME SYNOPSIS", and "  or:  NAME SYNOPSIS" for each further line of the
// synopsis, as GNU programs list their forms.
std::string usage_lines(const ProgramInfo& program)
{
    std::string lines;
    std::string_view rest = program.synopsis;
    do {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        lines += lines.empty() ? "Usage: " : "  or:  ";
        lines += program.name;
        if (end > 0) lines.append(" ").append(rest.substr(0, end));
        lines += '\n';
        rest.remove_prefix(std::min(end + 1, rest.size()));
    } while (!rest.empty());
    return lines;
}

// Options and operands of a program that takes them; an option it does not know, or
// one without the value it takes, is refused.
CommandLineResult parse_operands(int argc, const char* const* argv, const ProgramInfo& program)
{
    CommandLineResult result;
    bool options_ended = false;
    const auto named = [&](std::string_view argument) {
        return std::find(program.options.begin(), program.options.end(), argument) != program.options.end();
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (options_ended || argument.size() < 2 || argument[0] != '-') {
            result.operands.emplace_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (named(argument) && !argument.ends_with('=')) {
            result.options.emplace_back(argument);
        } else if (equals != std::string_view::npos && named(argument.substr(0, equals + 1))) {
            result.options.emplace_back(argument);
        } else if (named(std::string(argument) + "=")) {
            if (i + 1 == argc) return refused_option(program, argument, "a value is wanted after");
            result.options.push_back(std::string(argument) + "=" + argv[++i]);
        } else {
            return refused_option(program, argument, "unknown option");
        }
    }
    return result;
}

} // namespace

CommandLineResult parse_command_line(int argc, const char* const* argv, const ProgramInfo& program)
{
    CommandLineResult result;
    // --window may stand anywhere; the rest is read without it.
    std::vector<const char*> arguments(argv, argv + argc);
    const auto kept = std::remove_if(arguments.begin() + std::min(argc, 1), arguments.end(),
                                     [](const char* argument) { return std::string_view(argument) == "--window"; });
    result.window = kept != arguments.end();
    arguments.erase(kept, arguments.end());
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    if (argc <= 1) return result;
    const std::string_view first = argv[1];
    if (program.takes_operands && !(argc == 2 && (first == "--help" || first == "--version"))) {
        const bool window = result.window;
        result = parse_operands(argc, argv, program);
        result.window = window;
        return result;
    }
    const std::string_view argument = argv[1];
    const std::string name(program.name);
    result.action = CommandLineResult::print_and_exit;
    if (argc == 2 && argument == "--help") {
        result.text = usage_lines(program) + std::string(program.summary) + "\n\n" + std::string(program.usage) +
                      "\n  --window   show the screen in a window of its own (VGA text mode, 720 x 400)"
                      "\n  --help     show this help and exit\n  --version  show the version and exit\n";
    } else if (argc == 2 && argument == "--version") {
        result.text = name + " " ZOL_VERSION "\n";
    } else {
        result.exit_code = 2;
        result.to_standard_error = true;
        result.text = name + ": unexpected argument '" + shown_argument(std::string(argument)) + "': " + name +
                      " takes no arguments and works on the current directory (see " + name + " --help)\n";
    }
    return result;
}

CommandLineResult handle_command_line(int argc, const char* const* argv, const ProgramInfo& program)
{
    const CommandLineResult result = parse_command_line(argc, argv, program);
    if (result.action == CommandLineResult::run) return result;
    std::fputs(result.text.c_str(), result.to_standard_error ? stderr : stdout);
    // std::exit flushes the standard streams, so the text gets out even when stdout is a buffered
    // pipe.
    std::exit(result.exit_code);
}
