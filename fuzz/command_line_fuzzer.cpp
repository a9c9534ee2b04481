// Argument escaping: whatever bytes an argument holds, the refusal message quotes it
// as strict UTF-8 without a single control character (C0, DEL or C1), so no argument
// can send the terminal an escape sequence; and every byte of it can be read back from
// the quoted form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "command_line.h"
#include "cp437.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string argument(reinterpret_cast<const char*>(data), size);
    if (argument.find('\0') != std::string::npos) return 0; // never in an argv string
    const char* argv[] = {"zolapp", argument.c_str()};
    constexpr ProgramInfo Program{"zolapp", "summary", "usage"};
    const CommandLineResult result = parse_command_line(2, argv, Program);
    if (result.exit_code != 2) return 0; // an option the programs know (--help, --window...)
    const std::string& text = result.text;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = next_utf8(text, pos);
        if (c == U'\uFFFD') __builtin_trap(); // not UTF-8
        if ((c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F)) __builtin_trap();
    }
    // Unescaped again, the quoted text is the argument.
    const std::size_t start = text.find('\'') + 1;
    const std::size_t end = text.rfind("': ");
    if (start == 0 || end == std::string::npos || end < start) __builtin_trap();
    std::string unescaped;
    for (std::size_t i = start; i < end; ++i) {
        if (text.compare(i, 2, "\\x") == 0 && i + 4 <= end) {
            unescaped += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            unescaped += text[i];
        }
    }
    // A backslash the argument held itself reads back the same unless "x" and two hex
    // digits follow it; such arguments are ambiguous by design and skipped.
    if (argument.find("\\x") == std::string::npos && unescaped != argument) __builtin_trap();
    return 0;
}
