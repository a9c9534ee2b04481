// The programs' command lines: --help and --version as GNU programs answer them, the
// window option, options with values, operands handed on, and arguments quoted as text
// in messages.
#include <gtest/gtest.h>

#include <vector>

#include "command_line.h"

namespace {

constexpr ProgramInfo Program{"zolapp", "The membership application.", "Keys: arrows, Enter, Escape.\n"};

CommandLineResult parse(std::vector<const char*> args)
{
    // args is a copy, so the caller's list stays as it was. No null pointer follows the last
    // argument: the parser has the count alone to go by.
    args.insert(args.begin(), "zolapp");
    return parse_command_line(static_cast<int>(args.size()), args.data(), Program);
}

TEST(CommandLine, AnswersAsGnuProgramsDo)
{
    EXPECT_EQ(parse({}).action, CommandLineResult::run);

    const CommandLineResult help = parse({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_FALSE(help.to_standard_error);
    EXPECT_TRUE(help.text.starts_with("Usage: zolapp\nThe membership application.\n"));

    const CommandLineResult version = parse({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_TRUE(version.text.starts_with("zolapp 1."));

    // An operand, a word after --help, a short option and an empty argument are refused alike.
    for (const auto& args : std::vector<std::vector<const char*>>{{"/tmp"}, {"--help", "x"}, {"-h"}, {""}}) {
        const CommandLineResult refused = parse(args);
        EXPECT_EQ(refused.exit_code, 2);
        EXPECT_TRUE(refused.to_standard_error);
        EXPECT_NE(refused.text.find("works on the current directory"), std::string::npos);
        EXPECT_EQ(refused.text.find('\n'), refused.text.size() - 1); // one line
    }
}

// --window stands anywhere and asks for the window; the rest is read without it.
TEST(CommandLine, TakesTheWindowOption)
{
    EXPECT_FALSE(parse({}).window);
    const CommandLineResult window = parse({"--window"});
    EXPECT_EQ(window.action, CommandLineResult::run);
    EXPECT_TRUE(window.window);
    EXPECT_EQ(parse({"--help", "--window"}).text, parse({"--help"}).text);
    EXPECT_NE(parse({"--help"}).text.find("--window"), std::string::npos);
    const CommandLineResult refused = parse({"--window", "x"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.text.find("'x'"), std::string::npos);
}

// The refused argument is quoted in the message; whatever it holds, the terminal is
// sent text, never a control sequence.
TEST(CommandLine, QuotesArgumentsAsText)
{
    struct Case {
        const char* argument;
        std::string_view shown;
    };
    // Printable UTF-8 passes as it is; other bytes become \x and two hex digits, one by one, even
    // where they form a valid character, as C2 9B does. The literal is split before 2J to keep the
    // 2 from being read as another hex digit of \x9b.
    const Case cases[] = {
        {"--frobnicate", "'--frobnicate'"},
        {"Grüße ▒", "'Grüße ▒'"},
        {"\x1b]0;pwned\x07", "'\\x1b]0;pwned\\x07'"}, // a window title
        {"a\rb\x7f", "'a\\x0db\\x7f'"},
        {"\xc2\x9b" "2J", "'\\xc2\\x9b2J'"},              // the C1 control CSI
        {"\xff\xc3", "'\\xff\\xc3'"},                     // not UTF-8; cut short
        {"\xe2\x96" "x", "'\\xe2\\x96x'"},
        {"\xc1\x9b" "31m", "'\\xc1\\x9b31m'"},          // CSI spelt overlong
        {"\xe0\x82\x9b" "x", "'\\xe0\\x82\\x9bx'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const std::string text = parse({c.argument}).text;
        EXPECT_TRUE(text.starts_with(std::string("zolapp: unexpected argument ") + std::string(c.shown) + ":"))
            << text;
    }
}

// A program with operands takes the options it names, some of them with a value.
TEST(CommandLine, TakesOptionsAndTheirValues)
{
    constexpr std::string_view Options[] = {"--text", "--colours="};
    const ProgramInfo viewer{"vistrel", "The viewer.", "", "", true, Options};
    const auto parse_viewer = [&](std::vector<const char*> args) {
        args.insert(args.begin(), "vistrel");
        return parse_command_line(static_cast<int>(args.size()), args.data(), viewer);
    };
    const CommandLineResult given = parse_viewer({"--text", "--colours", "256", "a.ans", "--colours=none", "-", "--", "--text"});
    EXPECT_EQ(given.action, CommandLineResult::run);
    EXPECT_EQ(given.options, (std::vector<std::string>{"--text", "--colours=256", "--colours=none"}));
    EXPECT_EQ(given.operands, (std::vector<std::string>{"a.ans", "-", "--text"}));

    struct Refusal {
        std::vector<const char*> args;
        std::string_view text;
    };
    const Refusal refusals[] = {
        {{"a.ans", "--colours"}, "vistrel: a value is wanted after '--colours' (see vistrel --help)\n"},
        {{"--text=yes"}, "vistrel: unknown option '--text=yes' (see vistrel --help)\n"},
        {{"--colour", "8"}, "vistrel: unknown option '--colour' (see vistrel --help)\n"},
    };
    for (const Refusal& r : refusals) {
        const CommandLineResult refused = parse_viewer(r.args);
        EXPECT_EQ(refused.exit_code, 2);
        EXPECT_EQ(refused.text, r.text);
    }
}

} // namespace

// A program that takes operands gets them, and the options it names, in order.
TEST(CommandLine, HandsOperandsAndKnownOptionsOn)
{
    static constexpr std::string_view Options[] = {"--png", "--narrow"};
    constexpr ProgramInfo Viewer{"vistrel", "The viewer.", "Keys.\n", "[FILE...]\n--png FILE", true, Options};
    const auto parse_viewer = [&](std::vector<const char*> args) {
        args.insert(args.begin(), "vistrel");
        return parse_command_line(static_cast<int>(args.size()), args.data(), Viewer);
    };
    const CommandLineResult files = parse_viewer({"a.ans", "--png", "-", "--", "--narrow", "-x"});
    EXPECT_EQ(files.action, CommandLineResult::run);
    EXPECT_EQ(files.options, (std::vector<std::string>{"--png"}));
    EXPECT_EQ(files.operands, (std::vector<std::string>{"a.ans", "-", "--narrow", "-x"}));
    EXPECT_TRUE(parse_viewer({"--help"})
                    .text.starts_with("Usage: vistrel [FILE...]\n  or:  vistrel --png FILE\nThe viewer.\n"));

    const CommandLineResult unknown = parse_viewer({"a.ans", "--frobnicate\x1b"});
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_EQ(unknown.text, "vistrel: unknown option '--frobnicate\\x1b' (see vistrel --help)\n");
    EXPECT_EQ(parse_viewer({"--version", "x"}).exit_code, 2);
}
