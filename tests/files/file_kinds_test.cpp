// The file module over every kind of directory entry a release or application
// directory may hold: what opens as a regular file, what the search lists, what counts
// as an existing entry, and that none of it ever blocks on a FIFO.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "byte_source.h"
#include "directory_search.h"
#include "regular_file.h"
#include "temp_directory.h"

namespace {

std::vector<std::string> search_all(std::string_view pattern)
{
    DirectorySearch search = start_directory_search(pattern);
    std::vector<std::string> found;
    for (std::string_view name; find_next(search, name);) found.emplace_back(name);
    return found;
}

TEST(FileKinds, OnlyRegularFilesOpenAndEveryEntryExists)
{
    TempDirectory directory;
    TempDirectory::write("REGULAR.NFO", "regular");
    TempDirectory::write("latin1-\xe9.NFO", "latin-1"); // not UTF-8: just bytes
    ASSERT_EQ(::mkfifo("FIFO.NFO", 0600), 0);
    std::filesystem::create_directory("DIR.NFO");
    std::filesystem::create_symlink("GONE", "DANGLING.NFO");
    std::filesystem::create_symlink("REGULAR.NFO", "TOFILE.NFO");
    std::filesystem::create_symlink("FIFO.NFO", "TOFIFO.NFO");
    std::filesystem::create_symlink("/dev/null", "DEVICE.NFO");

    struct Case {
        std::string name;
        std::string content; // read through the module; empty when it does not open
        int error;           // of open_regular_file
        bool exists;         // entry_exists
    };
    const std::vector<Case> cases = {
        {"REGULAR.NFO", "regular", 0, true},
        {"latin1-\xe9.NFO", "latin-1", 0, true},
        {"TOFILE.NFO", "regular", 0, true},
        {"FIFO.NFO", "", EACCES, true},
        {"TOFIFO.NFO", "", EACCES, true},
        {"DIR.NFO", "", EACCES, true},
        {"DEVICE.NFO", "", EACCES, true},
        {"DANGLING.NFO", "", ENOENT, true},
        {"MISSING.NFO", "", ENOENT, false},
        // cut at the NUL the name would be REGULAR.NFO: no file has such a name
        {std::string("REGULAR.NFO\0.NFO", 16), "", ENOENT, false},
        {"", "", ENOENT, false},
    };
    const bool in_time = finishes_in_time(
        [&] {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                int error = -1;
                const FileDescriptor file = open_regular_file(c.name, error);
                EXPECT_EQ(error, c.error);
                EXPECT_EQ(file.is_open(), c.error == 0);
                EXPECT_EQ(is_regular_file(c.name), c.error == 0);
                EXPECT_EQ(entry_exists(c.name), c.exists);
                if (file.is_open()) {
                    std::array<std::uint8_t, 64> buffer{};
                    const long got = read_up_to(file.fd, buffer);
                    ASSERT_GE(got, 0);
                    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(got)),
                              c.content);
                }
            }
            // the search lists the regular files and the link to one, nothing else
            EXPECT_EQ(search_all("*.nfo"), (std::vector<std::string>{"latin1-\xe9.NFO", "REGULAR.NFO", "TOFILE.NFO"}));
        },
        {"FIFO.NFO"});
    EXPECT_TRUE(in_time) << "a FIFO was opened for reading";
}

TEST(FileKinds, HiddenAndUnmatchedNamesAreNotFound)
{
    TempDirectory directory;
    for (const char* name : {".HIDDEN.MOD", "TUNE.MOD", "tune.mod.bak", ".MOD", "TUNEMOD", "x.MoD"})
        TempDirectory::write(name, "x");
    EXPECT_EQ(search_all("*.MOD"), (std::vector<std::string>{"TUNE.MOD", "x.MoD"}));
    EXPECT_EQ(find_name_ignoring_case("Tune.Mod"), "TUNE.MOD");
    EXPECT_EQ(find_name_ignoring_case("TUNE"), "");
}

TEST(ByteSources, FileAndMemoryGiveTheSameBytes)
{
    TempDirectory directory;
    const std::string text(10000, 'q');
    TempDirectory::write("T.NFO", text);
    int error = 0;
    const FileDescriptor file = open_regular_file("T.NFO", error);
    ASSERT_TRUE(file.is_open());
    ByteSource sources[] = {file_source(file.fd),
                            memory_source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})};
    for (ByteSource& source : sources) {
        std::string read;
        std::array<std::uint8_t, 4096> buffer{};
        for (long got; (got = read_source(source, buffer)) > 0;)
            read.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(got));
        EXPECT_EQ(read, text);
    }
}

} // namespace
