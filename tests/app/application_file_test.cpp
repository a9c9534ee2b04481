#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app_reset.h"
#include "app_state.h"
#include "application_file.h"
#include "form_engine.h"
#include "form_keys.h"
#include "forms.h"
#include "key_strings.h"
#include "screen_test.h"
#include "temp_directory.h"

namespace {

class ApplicationFileTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        reset_app_state();
    }
    void TearDown() override { reset_app_state(); }

    // The answers of a finished MUZ form with the abbreviation given.
    static void finished_muz(std::string_view abbreviation)
    {
        for (int n = 1; n < 65; ++n) App.AnswerLines[n].assign("line " + std::to_string(n) + "\r");
        App.AnswerLines[2].assign(abbreviation);
        App.AnswerLines[65].assign(TerminatorLine);
        App.FormKind.assign("MUZ");
    }
    // Runs write_application expecting the run-time error; returns its exit code.
    int halted_code()
    {
        try {
            write_application();
        } catch (const ProgramHalted& halted) {
            EXPECT_EQ(halted.message, "Runtime error " + std::to_string(halted.exit_code));
            return halted.exit_code;
        }
        ADD_FAILURE() << "write_application returned";
        return 0;
    }

    TempDirectory directory;
};

std::vector<std::string> lines_of(const std::string& content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    EXPECT_EQ(start, content.size()) << "bytes after the last line end";
    return lines;
}

TEST_F(ApplicationFileTest, MuzFileHoldsEveryAnswerAsTyped)
{
    const std::vector<std::pair<std::string, std::string>> fields = {
        // keys typed, then the file line they give (empty: part of the line before)
        {"Deadbeef\b\b\beat\r", "Deadbeat\r"}, {"XY", "XY"}, {"Jan Nov\x82k\r", "Jan Nov\x82k\r"},
        {"555", ""}, {"123", ""}, {"4567", "5551234567"},
        {"evenings\r", "evenings\r"},
        {"55\r", ""}, {"123", ""}, {"4567", "55\r1234567"},
        {"y", "y"}, {"dark ambient\r", "dark ambient\r"}, {"The Void\r", "The Void\r"},
        {"12\r", "12\r"}, {"40\r", "40\r"}, {"5\r", "5\r"}, {"nobody" + Keys::Up + "\r", "nobody" + Keys::Up + "\r"},
        {"Brno\r", ""}, {"CZ", ""}, {"Czechia\r", "Brno\rCZCzechia\r"},
        {"486DX2\r", "486DX2\r"}, {"Gravis Ultrasnd!", "Gravis Ultrasnd!"},
        {"USR Courier\r", "USR Courier\r"}, {"14400\r", "14400\r"}, {"y", "y"}, {"y", "y"},
        // page 2
        {"36\r", "36\r"}, {"19\r", "19\r"}, {"none, my first try\r", "none, my first try\r"},
        {"Jean Michel Jarre\r", "Jean Michel Jarre\r"},
        {"I", "I"}, {"T", "T"}, {"I", "I"}, {"T", "T"}, {"N", "N"},
        {"I", "I"}, {"T", "T"}, {"I", "I"}, {"T", "T"}, {"N", "N"},
        {"24\r", "24\r"}, {"y", "y"}, {"n", "n"}, {"\r", "\r"},
        // page 3
        {"y", "y"}, {"S3M and XM\r", "S3M and XM\r"}, {"mods", "mods"}, {"y", "y"},
        {"02", ""}, {"30", "0230"}, {"top", "top"}, {"n", "n"}, {"y", "y"}, {"n", "n"},
        {"n", "n"}, {"y", "y"}, {"n", "n"}, {"coffee\r", "coffee\r"}, {"\r", "\r"}, {"\r", "\r"},
        {"n", "n"},
        // page 4
        {"Orbital\r", "Orbital\r"}, {"Front 242\r", "Front 242\r"}, {"KMFDM\r", "KMFDM\r"},
        {"Underworld\r", "Underworld\r"}, {"The Orb\r", "The Orb\r"}, {"Autechre\r", "Autechre\r"},
        {"Future Sound of London and friends!", "Future Sound of London and friends!"},
        {"Leftfield\r", "Leftfield\r"}, {"Biosphere\r", "Biosphere\r"}, {"Sabres of Paradise\r", "Sabres of Paradise\r"},
    };
    ASSERT_EQ(static_cast<int>(fields.size()), field_count(MuzForm));
    std::string expected;
    for (const auto& [keys, line] : fields) {
        // a full field still waits for the Enter that it no longer stores
        type_keys(keys.back() == '\r' ? keys : keys + "\r");
        if (!line.empty()) expected += line + "\r\n";
    }
    expected += "-Zol- 1995 Application\r\n";

    run_form(0);
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_EQ(directory.names(), (std::set<std::string>{"XY-MUZ.APP"}));
    const std::string content = TempDirectory::read("XY-MUZ.APP");
    EXPECT_EQ(content, expected);
    EXPECT_EQ(lines_of(content).size(), 65u);
}

// Every form, once its table is there: the line count, the terminator, the trailing
// 13 of a shorter answer, and the abbreviation slot naming the file.
TEST_F(ApplicationFileTest, EveryFormWritesOneLinePerSlotUpToItsTerminator)
{
    struct Case {
        int item;
        const char* name;
        int abbreviation_slot;
        int lines;
    };
    const Case cases[] = {{0, "AB-MUZ.APP", 2, 65}, {1, "AB-ART.APP", 2, 45},
                          {2, "AB-CODE.APP", 2, 38}, {3, "AB-LIT.APP", 4, 33}};
    for (const Case& c : cases) {
        const FormTable& form = form_of_item(c.item);
        if (form.pages.empty()) continue; // a table still being filled in
        SCOPED_TRACE(c.name);
        reset_app_state();
        type_keys(form_keys(form, [&](const FieldEntry& entry, int) -> std::string {
            if (entry.slot == c.abbreviation_slot) return "AB\r";
            return "a\r";
        }));
        run_form(c.item);
        const std::vector<std::string> lines = lines_of(TempDirectory::read(c.name));
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        EXPECT_EQ(lines[static_cast<std::size_t>(c.abbreviation_slot - 1)], "AB");
        EXPECT_EQ(lines.back(), TerminatorLine);
        for (int n = 1; n < c.lines; ++n) {
            if (n != c.abbreviation_slot) {
                EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)].front(), 'a') << n;
            }
        }
        EXPECT_EQ(lines[0], "a\r"); // the handle: shorter than its field, ended with Enter
        std::filesystem::remove(c.name);
    }
}

// An answer that fills a field exactly 22 wide with the terminator's text ends the file
// there (the ART form's art influence, line 26).
TEST_F(ApplicationFileTest, AnAnswerEqualToTheTerminatorEndsTheFile)
{
    const std::pair<int, int> cases[] = {{1, 26}}; // menu item, lines
    for (const auto& [item, lines] : cases) {
        const FormTable& form = form_of_item(item);
        if (form.pages.empty()) continue;
        SCOPED_TRACE(form.kind);
        reset_app_state();
        type_keys(form_keys(form, [](const FieldEntry& entry, int) -> std::string {
            if (entry.slot == 2) return "TT\r";
            if (entry.width == 22) return std::string(TerminatorLine) + "\r";
            return "b\r";
        }));
        run_form(item);
        const std::string name = "TT-" + std::string(form.kind) + ".APP";
        EXPECT_EQ(static_cast<int>(lines_of(TempDirectory::read(name)).size()), lines);
    }
}

TEST_F(ApplicationFileTest, NameCheck)
{
    struct Case {
        const char* name;
        std::string abbreviation;
        std::string file; // empty: no file at all
    };
    const std::vector<Case> cases = {
        {"two letters", "XY", "XY-MUZ.APP"},
        {"letter case kept", "xy", "xy-MUZ.APP"},
        {"empty field left with Enter", "\r", ""},
        {"beginning with a dash", "-X", ""},
        {"one letter and Enter: the 13 is part of the name", "X\r", "X\r-MUZ.APP"},
        {"a slash would leave the directory", "/x", ""},
        {"a slash at the end names a directory", "a/", ""},
        {"a NUL would cut the name", Keys::Up, ""},
        {"code page 437 letters become UTF-8", "\x82x", "\xC3\xA9x-MUZ.APP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finished_muz(c.abbreviation);
        write_application();
        const std::set<std::string> names = directory.names();
        if (c.file.empty()) {
            EXPECT_TRUE(names.empty());
        } else {
            EXPECT_EQ(names, (std::set<std::string>{c.file}));
            std::filesystem::remove(c.file);
        }
    }
}

TEST_F(ApplicationFileTest, NeverOverwrites)
{
    const std::string name = "XY-MUZ.APP";
    struct Case {
        const char* name;
        void (*make)(const std::string& name);
    };
    const Case cases[] = {
        {"a file", [](const std::string& n) { TempDirectory::write(n, "first\r\n"); }},
        {"a directory", [](const std::string& n) { std::filesystem::create_directory(n); }},
        // the existence check cannot open it, the move into place must not replace it
        {"a dangling link", [](const std::string& n) { std::filesystem::create_symlink("elsewhere", n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(name);
        const auto type = std::filesystem::symlink_status(name).type();
        const std::string before = TempDirectory::read(name);
        finished_muz("XY");
        write_application();
        EXPECT_EQ(directory.names(), (std::set<std::string>{name}));
        EXPECT_EQ(std::filesystem::symlink_status(name).type(), type);
        EXPECT_EQ(TempDirectory::read(name), before);
        std::filesystem::remove_all(name);
    }
}

TEST_F(ApplicationFileTest, SameFormTwiceKeepsTheFirstFile)
{
    for (const char* handle : {"first\r", "second\r"}) {
        type_keys(form_keys(MuzForm, [&](const FieldEntry& entry, int n) -> std::string {
            if (n == 0) return handle;
            if (entry.slot == 2) return "XY\r";
            return "a\r";
        }));
        run_form(0);
        App.KeyFlags = KeyFlagSet{};
    }
    EXPECT_EQ(lines_of(TempDirectory::read("XY-MUZ.APP")).front(), "first\r");
}

int fail_with(int error)
{
    errno = error;
    return -1;
}

TEST_F(ApplicationFileTest, FailingCreationEndsWithTheRunTimeError)
{
    struct Case {
        const char* name;
        int (*create)(const char*);
        int code;
    };
    const Case cases[] = {
        {"write-protected disk", [](const char*) { return fail_with(EROFS); }, 150},
        {"access denied", [](const char*) { return fail_with(EACCES); }, 5},
        {"no room for another file", [](const char*) { return fail_with(ENOSPC); }, 101},
        {"too many open files", [](const char*) { return fail_with(EMFILE); }, 4},
        {"a name the file system rejects", [](const char*) { return fail_with(EINVAL); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationFiles.create_new = c.create;
        finished_muz("XY");
        EXPECT_EQ(halted_code(), c.code);
        EXPECT_TRUE(directory.names().empty());
    }
}

TEST_F(ApplicationFileTest, FullDiskLeavesNoFile)
{
    ApplicationFiles.create_new = [](const char*) { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); };
    finished_muz("XY");
    EXPECT_EQ(halted_code(), 101);
    EXPECT_TRUE(directory.names().empty());
}

// A real temporary file that fills up part way: neither it nor the file remains.
TEST_F(ApplicationFileTest, WriteFailingPartWayLeavesNoPartialFile)
{
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    finished_muz("XY");
    const int code = halted_code();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(code, 101);
    EXPECT_TRUE(directory.names().empty());
}

TEST_F(ApplicationFileTest, VanishedDirectoryEndsWithPathNotFound)
{
    std::filesystem::remove(directory.path()); // the current directory is gone
    finished_muz("XY");
    EXPECT_EQ(halted_code(), 2);
}

} // namespace
