// The release's catalogue: SAUCE records found only where they belong and never
// blocking, the three patterns' files in order, only regular visible files, short
// DOS-style names that find their files, and the cap of 399 files.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstring>
#include <filesystem>

#include "images.h"
#include "release_test.h"
#include "sauce_reader.h"
#include "uncrunch.h"

namespace {

std::string record_text() { return std::string(reinterpret_cast<const char*>(Sauce.Record.data()), 128); }

using SauceReaderTest = ReleaseTest;

TEST_F(SauceReaderTest, FindsTheRecordOnlyInTheLast128Bytes)
{
    const std::string record = sauce_record("Title", "Author");
    std::string odd_version = record;
    odd_version.replace(5, 2, "\xff\x01");
    const std::string tail_without_id = std::string(128, 'x');
    struct Case {
        const char* name;
        std::string contents;
        bool found;
        std::string record_after; // what the reader holds afterwards
    };
    const std::vector<Case> cases = {
        {"the record alone, exactly 128 bytes", record, true, record},
        {"text, end-of-file mark and record", "Hello\r\n\x1a" + record, true, record},
        {"any version is accepted", odd_version, true, odd_version},
        {"a byte after the record", record + "!", false, record.substr(1) + "!"},
        {"the last 128 bytes lack the identifier", "text" + tail_without_id, false, tail_without_id},
        {"127 bytes starting with the identifier", record.substr(0, 127), false, std::string(128, '\0')},
        {"an empty file", "", false, std::string(128, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("CASE.NFO", c.contents);
        Sauce.Record.fill(0xAA);
        EXPECT_EQ(read_sauce("CASE.NFO"), c.found);
        EXPECT_EQ(record_text(), c.record_after);
        // the parser alone, over the bytes, finds the same
        SauceRecord parsed{};
        parsed.fill(0xAA);
        EXPECT_EQ(sauce_record_of({reinterpret_cast<const std::uint8_t*>(c.contents.data()), c.contents.size()}, parsed),
                  c.found);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(parsed.data()), 128), c.record_after);
    }
}

TEST_F(SauceReaderTest, UnreadableNamesGiveNoRecordAndNeverBlock)
{
    write_file("REAL.NFO", sauce_record("T", "A"));
    ASSERT_EQ(std::filesystem::create_directory("DIR.NFO"), true);
    ASSERT_EQ(mkfifo("PIPE.NFO", 0600), 0);
    std::filesystem::create_symlink("GONE.NFO", "LINK.NFO");
    OpenWatch watch;
    ASSERT_TRUE(watch.ok());
    for (const char* name : {"", "            ", "MISSING.NFO", "DIR.NFO", "PIPE.NFO", "LINK.NFO"}) {
        SCOPED_TRACE(name);
        Sauce.Record.fill(0xAA);
        EXPECT_FALSE(read_sauce(name));
        EXPECT_EQ(record_text(), std::string(128, '\0'));
    }
    // the FIFO was never opened (without O_NONBLOCK that open would hang the viewer)
    EXPECT_EQ(watch.opened(), std::vector<std::string>{});
    // a padded catalogue name is the file name without its trailing blanks
    EXPECT_TRUE(read_sauce("REAL.NFO    "));
}

TEST_F(SauceReaderTest, FileWithoutReadPermissionHasNoRecord)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    write_file("LOCKED.NFO", sauce_record("T", "A"));
    chmod("LOCKED.NFO", 0);
    EXPECT_FALSE(read_sauce("LOCKED.NFO"));
}

using CatalogueTest = ReleaseTest;

TEST_F(CatalogueTest, EmptyDirectoryGivesOneBlankEntryPerPattern)
{
    build_catalogue();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(slot_name(slot), "            ") << slot;
    EXPECT_TRUE(catalogue_slot(4).Name.empty());
    EXPECT_EQ(Releases.EntryCount, 4);
}

TEST_F(CatalogueTest, FilesOfThreePatternsInOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> names; // slots from 1 until the first empty one
    };
    const std::string blank = "            ";
    const std::vector<Case> cases = {
        {"two .NFO files", {"A.NFO", "B.NFO"}, {"A.NFO       ", "B.NFO       ", blank, blank}},
        {"patterns ignore letter case, each sorted by name ignoring case",
         {"b.nfo", "A.NFO", "C.Nfo", "x.LiT", "art.ans", "Z.ANS"},
         {"A.NFO       ", "b.nfo       ", "C.Nfo       ", "art.ans     ", "Z.ANS       ", "x.LiT       "}},
        {"names that differ only in case are both listed", {"a.nfo", "A.NFO"},
         {"A.NFO       ", "a.nfo       ", blank, blank}},
        {"other names are not listed", {"A.NFOX", "NFO", "A.MOD", "VISTREL.DAT", "A.NF", "A.TXT.NFO"},
         {"A.TXT.NFO   ", blank, blank}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        for (const std::string& file : c.files) write_file(file, "x");
        build_catalogue();
        std::vector<std::string> names;
        for (int slot = 1; !catalogue_slot(slot).Name.empty(); ++slot) names.push_back(slot_name(slot));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Releases.EntryCount, static_cast<int>(c.names.size()) + 1);
    }
}

TEST_F(CatalogueTest, ListsOnlyRegularVisibleFilesAndNeverOpensTheOthers)
{
    write_file("SHOWN.NFO", "x");
    write_file(".HIDDEN.NFO", "x");
    std::filesystem::create_directory("FOLDER.ANS");
    ASSERT_EQ(mkfifo("PIPE.NFO", 0600), 0);
    std::filesystem::create_symlink("SHOWN.NFO", "LINKED.LIT");
    std::filesystem::create_symlink("NOWHERE", "DANGLING.LIT");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "SOCKET.NFO");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    OpenWatch watch;
    ASSERT_TRUE(watch.ok());

    build_catalogue();
    close(sock);
    // a link to a regular file counts as that file
    EXPECT_EQ(slot_name(1), "SHOWN.NFO   ");
    EXPECT_EQ(slot_name(2), "            ");
    EXPECT_EQ(slot_name(3), "LINKED.LIT  ");
    EXPECT_TRUE(catalogue_slot(4).Name.empty());
    // each listed file was opened once, to read its record (the link opens its target),
    // and nothing else was
    EXPECT_EQ(watch.opened(), (std::vector<std::string>{"SHOWN.NFO", "SHOWN.NFO"}));
}

TEST_F(CatalogueTest, TitleAndAuthorAreTakenAsStored)
{
    const std::string title35 = "A title of exactly thirty-five ch.."; // 35
    ASSERT_EQ(title35.size(), 35u);
    const std::string nul_title = std::string("Short") + std::string(30, '\0');
    const std::string author20 = "Twenty character nam";
    write_release("A.NFO", title35, author20);
    write_release("B.NFO", nul_title, "Al");
    write_file("C.NFO", "no record here");
    build_catalogue();

    EXPECT_EQ(catalogue_slot(1).Title.view(), title35.substr(0, 32));
    EXPECT_EQ(catalogue_slot(1).Author.view(), author20);
    EXPECT_EQ(catalogue_slot(2).Title.view(), nul_title.substr(0, 32)); // NULs kept
    EXPECT_EQ(catalogue_slot(2).Author.view(), "Al                  ");
    // without a record the fields hold the reader's zeros, never shown
    EXPECT_EQ(catalogue_slot(3).Title.view(), std::string(32, '\0'));
}

TEST_F(CatalogueTest, LongAndForeignNamesGetShortNamesThatFindTheirFiles)
{
    struct Case {
        std::string disk_name;
        std::string shown;
    };
    const std::vector<Case> cases = {
        // listed in this order: a blank sorts before a dot, and "~" after letters
        {"a rather long name 2.nfo", "a rath~1.nfo"},
        {"a rather long name.nfo", "a rath~2.nfo"},
        {"a rath~1.nfo", "a rath~3.nfo"}, // the name it would show is taken already
        {"caf\xc3\xa9.nfo", "caf\x82.nfo    "}, // é is a PC character
        {"\xe6\x97\xa5\xe6\x9c\xac.ans", "__~1.ans    "}, // these are not
        {"latin1-\xe9.lit", "latin1~1.lit"}, // not UTF-8 at all
        {"\xc1\x81\xc1\x82.nfo", "____~1.nfo"}, // overlong forms of "AB", never read as those
    };
    for (const Case& c : cases) write_release(c.disk_name, "Title of " + c.disk_name.substr(0, 8), "Someone");
    build_catalogue();
    OpenWatch watch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk_name);
        int slot = 1;
        while (!catalogue_slot(slot).Name.empty() && catalogue_slot(slot).DiskName.view() != c.disk_name) ++slot;
        ASSERT_FALSE(catalogue_slot(slot).Name.empty());
        EXPECT_EQ(slot_name(slot), c.shown + std::string(12 - c.shown.size(), ' '));
        EXPECT_TRUE(read_sauce(catalogue_slot(slot).DiskName.view()));
        EXPECT_EQ(watch.opened(), std::vector<std::string>{c.disk_name});
    }
    // the list window reads each row's record from the file itself too
    show_image(ListScreen);
    show_list_window();
    for (int row = 1; row <= ListRows; ++row) EXPECT_EQ(text_at(21, ListTopRow + row, 9), "Title of ") << row;
}

// Found by fuzzing: ♪ is byte 13 on the PC, so a file named "♪.nfo" was listed under
// a Name holding a carriage return, and drawing its row sent the writing back to column 1.
TEST_F(CatalogueTest, GlyphsOfControlBytesInNamesGiveShortNames)
{
    write_release("\xe2\x99\xaa.nfo", "Note", "Someone");     // ♪ 13
    write_release("\xe2\x97\x99\xe2\x97\x99.nfo", "Rows", "Someone"); // ◙ 10
    write_release("\xe2\x80\xa2.ans", "Bell", "Someone");     // • 7
    write_release("\xe2\x98\xba.lit", "Face", "Someone");     // ☺ 1
    build_catalogue();
    EXPECT_EQ(slot_name(1), "__~1.nfo    "); // ◙ sorts before ♪
    EXPECT_EQ(slot_name(2), "_~1.nfo     ");
    EXPECT_EQ(slot_name(3), "_~1.ans     ");
    EXPECT_EQ(slot_name(4), "_~1.lit     ");
    show_image(ListScreen);
    show_list_window();
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(text_at(ListColumn, ListTopRow + row, 12), slot_name(row));
    EXPECT_TRUE(console.tones().empty());
}

TEST_F(CatalogueTest, PastThreeHundredNinetyNineFilesTheRestIsLeftOut)
{
    for (int i = 0; i < 420; ++i) write_file(std::string(1, 'F').append(std::to_string(1000 + i)).append(".NFO"), "x");
    write_file("LATE.ANS", "x");
    build_catalogue();
    EXPECT_EQ(Releases.EntryCount, CatalogueSlots);
    EXPECT_EQ(slot_name(1), "F1000.NFO   ");
    EXPECT_EQ(slot_name(399), "F1398.NFO   ");
    EXPECT_TRUE(catalogue_slot(400).Name.empty()); // still ends the list
}

} // namespace
