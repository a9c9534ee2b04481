#include <gtest/gtest.h>

#include <vector>

#include "command_line.h"

namespace {

constexpr ProgramInfo Program{"zolapp", "The membership application.", "Keys: arrows, Enter, Escape.\n"};

CommandLineResult parse(std::vector<const char*> args)
{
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

    for (const auto& args : std::vector<std::vector<const char*>>{{"/tmp"}, {"--help", "x"}, {"-h"}, {""}}) {
        const CommandLineResult refused = parse(args);
        EXPECT_EQ(refused.exit_code, 2);
        EXPECT_TRUE(refused.to_standard_error);
        EXPECT_NE(refused.text.find("works on the current directory"), std::string::npos);
        EXPECT_EQ(refused.text.find('\n'), refused.text.size() - 1); // one line
    }
}

} // namespace
