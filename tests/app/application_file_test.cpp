// The application file as the form ends: one answer a line as typed, the name from the
// abbreviation, never an existing file overwritten, and every failure (creation, a full
// disk, a write failing part way, a vanished directory) leaving no partial file.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app_reset.h"
#include "app_state.h"
#include "application_file.h"
#include "rescue_file.h"
#include "bounded_run.h"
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
        // Rescue files go to a state directory of the test's own, never the user's.
        state_directory.emplace(TempDirectory::Place::aside);
        state_home = state_directory->path().string();
        rescue_directory = state_home + "/zol";
        // So do the fallbacks: the home, the password database's home and the
        // temporary directory.
        home = state_home + "/home";
        user_home = state_home + "/user";
        temporary = state_home + "/tmp";
        for (const std::string& made : {home, user_home, temporary}) std::filesystem::create_directory(made);
        for (const char* name : {"XDG_STATE_HOME", "HOME", "TMPDIR"}) {
            if (const char* saved = std::getenv(name)) saved_environment.emplace_back(name, saved);
        }
        ::setenv("XDG_STATE_HOME", state_home.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TMPDIR", temporary.c_str(), 1);
        static std::string user_home_seen;
        user_home_seen = user_home;
        RescueFiles.home_of_user = [] { return user_home_seen; };
    }
    void TearDown() override
    {
        reset_app_state();
        RescueFiles = RescueFileCalls{};
        for (const char* name : {"XDG_STATE_HOME", "HOME", "TMPDIR"}) ::unsetenv(name);
        for (const auto& [name, value] : saved_environment) ::setenv(name.c_str(), value.c_str(), 1);
        state_directory.reset();
    }

    // The answers of a finished MUZ form with the abbreviation given.
    static void finished_muz(std::string_view abbreviation)
    {
        // The loop also fills slot 2, so it has to run before the abbreviation is put there. With
        // the terminator in slot 65 the file comes to 65 lines.
        for (int n = 1; n < 65; ++n) App.AnswerLines[n].assign("line " + std::to_string(n) + "\r");
        App.AnswerLines[2].assign(abbreviation);
        App.AnswerLines[65].assign(TerminatorLine);
        App.FormKind.assign("MUZ");
    }
    // Runs write_application expecting the run-time error; returns its exit code. The
    // report's first line says where the answers were kept, and that file holds them.
    int halted_code()
    {
        // Taken before the call, so that the comparison rests on the answers as they were handed
        // over.
        const std::string expected = expected_content();
        try {
            write_application();
        } catch (const ProgramHalted& halted) {
            // The rescue file bears the application file's own name. This holds only while that
            // name is free in the rescue directory; otherwise a number is added, as
            // RescueFileNeverOverwritesAndHasAPrivateDirectory shows.
            const std::string rescue = rescue_directory + "/" + std::string(application_file_name().view());
            EXPECT_EQ(halted.message,
                      "The answers are kept in " + rescue + "\nRuntime error " + std::to_string(halted.exit_code));
            EXPECT_EQ(TempDirectory::read(rescue), expected);
            // Frees the name again, so that the next case of a loop is not given a numbered one.
            std::filesystem::remove(rescue);
            return halted.exit_code;
        }
        // Records the failure without leaving the caller; the 0 returned matches none of the codes
        // the tests expect.
        ADD_FAILURE() << "write_application returned";
        return 0;
    }
    // The file the answers make: every slot up to the terminator, each with 13, 10.
    static std::string expected_content()
    {
        std::string content;
        // Slots count from 1. The terminator is added before the loop stops, so it is the last
        // line of the file. An answer that kept its Enter gives two 13s in a row: "X\r" becomes X,
        // 13, 13, 10.
        for (int slot = 1; slot < AnswerSlots; ++slot) {
            content += std::string(App.AnswerLines[slot].view()) + "\r\n";
            if (App.AnswerLines[slot].view() == TerminatorLine) break;
        }
        return content;
    }

    TempDirectory directory;
    std::optional<TempDirectory> state_directory;
    std::string state_home;
    std::string rescue_directory;
    std::string home;      // HOME
    std::string user_home; // the password database's
    std::string temporary; // TMPDIR
    std::vector<std::pair<std::string, std::string>> saved_environment;
};

// Splits at each 13, 10 pair and leaves a 13 that belongs to an answer in its line: in "a\r\r\n"
// the pair is found at index 2, so the line is "a\r". Text after the last pair fails the test
// instead of being lost.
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
    // One row for each field in the order the form asks for them. Several fields can share a slot,
    // and the row of the last one then holds the joined line: 555, 123 and 4567 give 5551234567,
    // while a short 55 keeps its Enter in the middle. In the first row three Backspaces cut
    // Deadbeef to Deadb before eat is added.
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
    // Stops here when the form has gained or lost a field, since every later key would otherwise
    // go into the wrong one.
    ASSERT_EQ(static_cast<int>(fields.size()), field_count(MuzForm));
    std::string expected;
    for (const auto& [keys, line] : fields) {
        // a full field still waits for the Enter that it no longer stores
        type_keys(keys.back() == '\r' ? keys : keys + "\r");
        if (!line.empty()) expected += line + "\r\n";
    }
    // Spelled out instead of taken from TerminatorLine, so that a change to that constant shows up
    // here.
    expected += "-Zol- 1995 Application\r\n";

    run_form(0);
    // Keys left over would mean that a field ended early or that the form asked for fewer answers
    // than were typed.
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
    // item is the menu index given to run_form, and lines counts the terminator line as well.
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
        // Starts each form without the answers and key flags the one before left behind.
        reset_app_state();
        // AB fills its field, so its Enter is not stored and the line is exactly AB. The other
        // fields get a single letter, which leaves a 13 behind wherever the field is wider than
        // one.
        type_keys(form_keys(form, [&](const FieldEntry& entry, int) -> std::string {
            if (entry.slot == c.abbreviation_slot) return "AB\r";
            return "a\r";
        }));
        run_form(c.item);
        const std::vector<std::string> lines = lines_of(TempDirectory::read(c.name));
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        // Slots count from 1 and the vector from 0, so slot 2 is lines[1].
        EXPECT_EQ(lines[static_cast<std::size_t>(c.abbreviation_slot - 1)], "AB");
        EXPECT_EQ(lines.back(), TerminatorLine);
        // Stops before the terminator line. Only the first character is compared, because a field
        // one wide holds the letter without a 13 and a shared slot holds several answers.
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
        {"one letter and Enter: the 13 ends the abbreviation", "X\r", "X-MUZ.APP"},
        {"another control byte is its glyph", "\tx", "\xE2\x97\x8Bx-MUZ.APP"},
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

// A one-letter abbreviation left with Enter stores the letter and 13, which pass the
// name check; the file is named by the letter alone, never with the 13, holds the
// slots as stored, and never replaces a file of that name.
TEST_F(ApplicationFileTest, OneLetterAbbreviationNamesTheFileByTheLetter)
{
    struct Case {
        const char* name;
        std::string existing; // the file already there; empty: none
    };
    const Case cases[] = {{"a new file", ""}, {"an existing file", "earlier answers\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_app_state();
        if (!c.existing.empty()) TempDirectory::write("x-LIT.APP", c.existing);
        type_keys(form_keys(LitForm, [](const FieldEntry& entry, int) -> std::string {
            return entry.slot == 4 ? "x\r" : "a\r";
        }));
        run_form(3);
        EXPECT_EQ(directory.names(), (std::set<std::string>{"x-LIT.APP"}));
        const std::string content = TempDirectory::read("x-LIT.APP");
        if (c.existing.empty()) {
            EXPECT_EQ(content, expected_content());
            const std::vector<std::string> lines = lines_of(content);
            ASSERT_EQ(lines.size(), 33u);
            EXPECT_EQ(lines[3], "x\r");
        } else {
            EXPECT_EQ(content, c.existing);
        }
        std::filesystem::remove("x-LIT.APP");
    }
}

// Any entry at the name counts as an existing file: nothing is written, nothing shown,
// and nothing is opened to find out (a FIFO's reader would wait for a writer for ever).
TEST_F(ApplicationFileTest, NeverOverwrites)
{
    const std::string name = "XY-MUZ.APP";
    // make puts the entry in place under the given name; the lambdas capture nothing, which lets
    // them convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*make)(const std::string& name);
    };
    const Case cases[] = {
        {"a file", [](const std::string& n) { TempDirectory::write(n, "first\r\n"); }},
        {"a directory", [](const std::string& n) { std::filesystem::create_directory(n); }},
        // the move into place must not replace it either
        {"a dangling link", [](const std::string& n) { std::filesystem::create_symlink("elsewhere", n); }},
        {"a FIFO", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0600), 0); }},
        {"a link to a FIFO", [](const std::string& n) {
             // The FIFO itself is a second entry in the directory, which is why the names are
             // listed after make and all of them are removed at the end of the case.
             ASSERT_EQ(::mkfifo("pipe", 0600), 0);
             std::filesystem::create_symlink("pipe", n);
         }},
        {"a link to a device", [](const std::string& n) { std::filesystem::create_symlink("/dev/zero", n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(name);
        const std::set<std::string> names = directory.names();
        // symlink_status looks at the link itself. Following it would report a dangling link as
        // missing and hide a link replaced by a file.
        const auto type = std::filesystem::symlink_status(name).type();
        const std::string before = TempDirectory::read(name);
        // The frame count shows that nothing was sent to the console, and the copy of the page
        // that no cell was changed without being shown.
        const std::size_t frames = console.frames().size();
        const TextPage page = Screen.Page;
        finished_muz("XY");
        // Run under a time limit, so that a check which opens the FIFO becomes a failed
        // expectation and does not hang the tests.
        EXPECT_TRUE(finishes_in_time([] { write_application(); }, {name})) << "the check blocked";
        EXPECT_EQ(directory.names(), names);
        EXPECT_EQ(std::filesystem::symlink_status(name).type(), type);
        EXPECT_EQ(TempDirectory::read(name), before);
        EXPECT_EQ(console.frames().size(), frames);
        EXPECT_TRUE(Screen.Page == page);
        // A taken name is not a failure to write, so no rescue copy is made either.
        EXPECT_FALSE(std::filesystem::exists(rescue_directory));
        // remove_all deletes a link and not what it points to, so /dev/zero is not touched.
        for (const std::string& made : names) std::filesystem::remove_all(made);
    }
}

TEST_F(ApplicationFileTest, SameFormTwiceKeepsTheFirstFile)
{
    for (const char* handle : {"first\r", "second\r"}) {
        // Field 0 is the handle, the one answer that differs between the two runs and so tells
        // whose file was kept.
        type_keys(form_keys(MuzForm, [&](const FieldEntry& entry, int n) -> std::string {
            if (n == 0) return handle;
            if (entry.slot == 2) return "XY\r";
            return "a\r";
        }));
        run_form(0);
        // The first run leaves key flags set, and they would carry over into the second form.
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
    // Each errno from the creation has its own exit code, from EROFS with 150 to EINVAL with 3.
    const Case cases[] = {
        {"write-protected disk", [](const char*) { return fail_with(EROFS); }, 150},
        {"access denied", [](const char*) { return fail_with(EACCES); }, 5},
        {"no room for another file", [](const char*) { return fail_with(ENOSPC); }, 101},
        {"too many open files", [](const char*) { return fail_with(EMFILE); }, 4},
        {"a name the file system rejects", [](const char*) { return fail_with(EINVAL); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the creation of the application file goes through this pointer. The rescue file is
        // still written while it fails, which halted_code relies on.
        ApplicationFiles.create_new = c.create;
        finished_muz("XY");
        EXPECT_EQ(halted_code(), c.code);
        EXPECT_TRUE(directory.names().empty());
    }
}

TEST_F(ApplicationFileTest, FullDiskLeavesNoFile)
{
    // Opening /dev/full succeeds and writing to it fails with ENOSPC, so the error comes after the
    // creation. The code is 101, as when the creation itself finds no room.
    ApplicationFiles.create_new = [](const char*) { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); };
    finished_muz("XY");
    EXPECT_EQ(halted_code(), 101);
    EXPECT_TRUE(directory.names().empty());
}

// A real temporary file that fills up part way: neither it nor the file remains.
// A real temporary file that fills up part way: neither it nor the file remains. The
// limit holds for the rescue file too, and the report says that it failed as well.
TEST_F(ApplicationFileTest, WriteFailingPartWayLeavesNoPartialFile)
{
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The answers make 650 bytes, so the limit is reached part way through. Only the soft limit is
    // lowered, because a process without privileges could not raise the hard one again.
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    finished_muz("XY");
    // The outcome is kept in these two and checked after the limit is lifted, since test output
    // sent to a file would be limited as well. halted_code does not fit here, because it expects a
    // rescue file that holds the answers.
    std::string message;
    int code = 0;
    try {
        write_application();
    } catch (const ProgramHalted& halted) {
        message = halted.message;
        code = halted.exit_code;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Put back after the limit, so that no write can meet the small limit with the signal's
    // default action in force.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(code, 101);
    EXPECT_EQ(message, "The answers could not be kept either: File too large\nRuntime error 101");
    EXPECT_TRUE(directory.names().empty());
    EXPECT_TRUE(std::filesystem::is_empty(rescue_directory)); // the part written is taken away
}

TEST_F(ApplicationFileTest, VanishedDirectoryEndsWithPathNotFound)
{
    // The removal works because the directory is still empty. The rescue path is absolute and lies
    // in another directory, so the answers can still be kept.
    std::filesystem::remove(directory.path()); // the current directory is gone
    finished_muz("XY");
    EXPECT_EQ(halted_code(), 2);
}

// A directory the program cannot write in, for real: one made read-only (which root
// writes in all the same, so that row is skipped then) and /proc, where nobody can
// create a file. The answers are found in the rescue file and its path in the report.
TEST_F(ApplicationFileTest, ReadOnlyDirectoryKeepsTheAnswersInTheRescueFile)
{
    struct Case {
        const char* name;
        std::string place;
        int code;
    };
    const std::string read_only = directory.path().string() + "/read-only";
    std::filesystem::create_directory(read_only);
    ASSERT_EQ(::chmod(read_only.c_str(), 0555), 0);
    // The read-only directory gives 5, the code for access denied; /proc gives 2, as a vanished
    // directory does.
    const Case cases[] = {{"a read-only directory", read_only, 5}, {"/proc", "/proc", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The application file has a relative name, so the current directory decides where it is
        // created.
        ASSERT_EQ(::chdir(c.place.c_str()), 0);
        // Trying to create a file settles whether this user can write here, which permission bits
        // would not tell for root. O_EXCL makes the probe fail on an existing file and never open
        // it.
        const int probe = ::open("probe", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (probe >= 0) {
            ::close(probe);
            ::unlink("probe");
            std::cout << "(" << c.name << " left out: this user can write there)\n";
        } else {
            finished_muz("XY");
            EXPECT_EQ(halted_code(), c.code);
            EXPECT_FALSE(std::filesystem::exists("XY-MUZ.APP"));
        }
        // Back to the test's own directory before the next case and before the clean-up.
        ASSERT_EQ(::chdir(directory.path().c_str()), 0);
    }
    ::chmod(read_only.c_str(), 0755);
}

TEST_F(ApplicationFileTest, RescueFileNeverOverwritesAndHasAPrivateDirectory)
{
    ApplicationFiles.create_new = [](const char*) { return fail_with(EROFS); };
    std::filesystem::create_directory(rescue_directory);
    TempDirectory::write(rescue_directory + "/XY-MUZ.APP", "earlier answers");
    TempDirectory::write(rescue_directory + "/XY-MUZ.APP.1", "earlier still");
    finished_muz("XY");
    try {
        write_application();
        ADD_FAILURE() << "write_application returned";
    } catch (const ProgramHalted& halted) {
        EXPECT_EQ(halted.message, "The answers are kept in " + rescue_directory + "/XY-MUZ.APP.2\nRuntime error 150");
        EXPECT_EQ(halted.exit_code, 150);
    }
    EXPECT_EQ(TempDirectory::read(rescue_directory + "/XY-MUZ.APP"), "earlier answers");
    EXPECT_EQ(TempDirectory::read(rescue_directory + "/XY-MUZ.APP.1"), "earlier still");
    EXPECT_EQ(TempDirectory::read(rescue_directory + "/XY-MUZ.APP.2"), expected_content());

    // Made where it is missing, for this user only.
    ::setenv("XDG_STATE_HOME", (state_home + "/new/state").c_str(), 1);
    rescue_directory = state_home + "/new/state/zol";
    EXPECT_EQ(halted_code(), 150);
    for (const char* made : {"/new", "/new/state", "/new/state/zol"}) {
        struct stat status {};
        ASSERT_EQ(::stat((state_home + made).c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
}

// Whether this user can create a file in the directory (root can in a read-only one).
bool can_write_in(const std::string& directory)
{
    const std::string probe = directory + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The answers go to the first place that takes them: $XDG_STATE_HOME/zol, then
// ~/.local/state/zol (HOME, else the password database's home), then a new private
// directory in $TMPDIR. The path in the report has its control characters escaped.
TEST_F(ApplicationFileTest, RescueFallsBackToThePlaceThatTakesTheAnswers)
{
    ApplicationFiles.create_new = [](const char*) { return fail_with(ENOSPC); };
    const std::string in_home = home + "/.local/state/zol";
    const std::string in_user_home = user_home + "/.local/state/zol";
    const std::string in_temporary; // a new zol-XXXXXX in TMPDIR
    const std::string file = state_home + "/file";
    const std::string fifo = state_home + "/fifo";
    const std::string read_only = state_home + "/read-only";
    const std::string open_zol = state_home + "/open";
    const std::string foreign_zol = state_home + "/foreign";
    const std::string escaped = state_home + "/\xc2\x9b" "2J\x1b]0;x\x07";
    TempDirectory::write(file, "not a directory");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(read_only);
    ::chmod(read_only.c_str(), 0555);
    std::filesystem::create_directories(open_zol + "/zol");
    ::chmod((open_zol + "/zol").c_str(), 0777);
    std::filesystem::create_directories(foreign_zol + "/zol");
    const bool foreign = ::chown((foreign_zol + "/zol").c_str(), 65534, 65534) == 0;
    std::filesystem::create_directory(escaped);

    struct Case {
        std::string name;
        std::optional<std::string> state; // XDG_STATE_HOME; nullopt: unset
        std::optional<std::string> home;  // HOME; nullopt: unset
        std::string user_home;            // the password database's
        std::string kept_in;              // the directory expected; empty: in TMPDIR
        bool applies = true;
    };
    const Case cases[] = {
        {"XDG_STATE_HOME unset", std::nullopt, home, user_home, in_home},
        {"a relative XDG_STATE_HOME", "state", home, user_home, in_home},
        {"XDG_STATE_HOME a regular file", file, home, user_home, in_home},
        {"XDG_STATE_HOME a FIFO", fifo, home, user_home, in_home},
        {"XDG_STATE_HOME read-only", read_only, home, user_home, in_home, !can_write_in(read_only)},
        {"XDG_STATE_HOME where nobody makes a directory", "/proc", home, user_home, in_home},
        {"XDG_STATE_HOME too long a path", state_home + "/" + std::string(5000, 'a'), home, user_home, in_home},
        {"a zol directory that others may write in", open_zol, home, user_home, in_home},
        {"a zol directory of another owner", foreign_zol, home, user_home, in_home, foreign},
        {"HOME unset: the password database's home", std::nullopt, std::nullopt, user_home, in_user_home},
        {"a relative HOME", std::nullopt, "home", user_home, in_user_home},
        {"no home at all", std::nullopt, std::nullopt, "", in_temporary},
        {"no state directory takes them", file, fifo, file, in_temporary},
        {"control characters in the path", escaped, home, user_home, escaped + "/zol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.applies) {
            std::cout << "(" << c.name << " left out: not for this user)\n";
            continue;
        }
        if (c.state) ::setenv("XDG_STATE_HOME", c.state->c_str(), 1);
        else ::unsetenv("XDG_STATE_HOME");
        if (c.home) ::setenv("HOME", c.home->c_str(), 1);
        else ::unsetenv("HOME");
        static std::string user_home_now;
        user_home_now = c.user_home;
        RescueFiles.home_of_user = [] { return user_home_now; };
        std::filesystem::remove_all(temporary);
        std::filesystem::create_directory(temporary);
        finished_muz("XY");
        std::string message;
        try {
            write_application();
            ADD_FAILURE() << "write_application returned";
        } catch (const ProgramHalted& halted) {
            message = halted.message;
        }
        std::string kept_in = c.kept_in;
        if (kept_in.empty()) {
            std::vector<std::filesystem::path> private_directories;
            for (const auto& entry : std::filesystem::directory_iterator(temporary))
                private_directories.push_back(entry.path());
            if (private_directories.size() != 1) {
                ADD_FAILURE() << private_directories.size() << " directories in TMPDIR: " << message;
                continue;
            }
            kept_in = private_directories[0].string();
            EXPECT_TRUE(private_directories[0].filename().string().starts_with("zol-"));
            EXPECT_EQ(std::filesystem::status(kept_in).permissions(), std::filesystem::perms::owner_all);
        }
        const std::string shown = c.name == "control characters in the path"
                                      ? state_home + "/\\xc2\\x9b2J\\x1b]0;x\\x07/zol/XY-MUZ.APP"
                                      : kept_in + "/XY-MUZ.APP";
        EXPECT_EQ(message, "The answers are kept in " + shown + "\nRuntime error 101");
        EXPECT_EQ(TempDirectory::read(kept_in + "/XY-MUZ.APP"), expected_content());
        std::filesystem::remove(kept_in + "/XY-MUZ.APP");
    }
    ::chmod(read_only.c_str(), 0755);
}

} // namespace
