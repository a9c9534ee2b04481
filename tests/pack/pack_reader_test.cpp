// Artpacks read in memory: members in the order shown (FILE_ID.DIZ, NFOs, the rest as
// packed), every refusal named (size, total, zip bomb, encrypted, link, nested,
// damaged), hostile names kept as names, and damaged packs read as far as they go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pack_maker.h"
#include "pack_reader.h"

namespace {

// Builds small ZIP packs in memory, reads them back with read_pack and checks each member's name,
// state, bytes and reason. The helpers turn strings into the byte view the reader takes and turn
// its results back into strings that can be compared. The tests cover display order, refusals
// under default and lowered limits, names that look like paths or hold control bytes, and packs
// that were cut or altered. The view made here owns nothing, so the string behind it must live
// until read_pack returns.
std::span<const std::uint8_t> bytes_of(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Copies by range, not as a C string, so a zero byte would not end the text early.
std::string text_of(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<std::string> names_of(const PackContents& contents)
{
    std::vector<std::string> names;
    for (const PackMember& member : contents.Members) names.push_back(member.Name);
    return names;
}

} // namespace

TEST(PackReader, ShowsTheDizFirstThenTheNfosThenTheRestAsPacked)
{
    // The entries are out of display order on purpose, and B stands before A so that sorting by
    // name would fail the test.
    const std::string pack = pack_bytes({
        {"ZOL-B.ANS", "b"},
        {"art/", "", PackEntry::Kind::directory},
        {"art/zol.nfo", "nfo one", PackEntry::Kind::file, true},
        {"ZOL-A.XB", "a"},
        {"art/file_id.diz", "diz"},
        {"README.NFO", "nfo two"},
    });
    ASSERT_FALSE(pack.empty());
    const PackContents contents = read_pack(bytes_of(pack));
    EXPECT_EQ(contents.Problem, "");
    // Six entries give five names: the directory is not listed. The DIZ is found in lower case and
    // inside a folder, and the two NFOs keep their packed order.
    EXPECT_EQ(names_of(contents),
              (std::vector<std::string>{"art/file_id.diz", "art/zol.nfo", "README.NFO", "ZOL-B.ANS", "ZOL-A.XB"}));
    for (const PackMember& member : contents.Members) EXPECT_EQ(member.State, MemberState::shown) << member.Name;
    // The indexes follow the display order, so this checks that the bytes moved with their names:
    // ZOL-A.XB was packed fourth and is shown last.
    EXPECT_EQ(text_of(contents.Members[1].Bytes), "nfo one");
    EXPECT_EQ(text_of(contents.Members[4].Bytes), "a");
}

TEST(PackReader, NamesEveryMemberItDoesNotShow)
{
    const std::string zeros(20 << 20, '\0'); // deflates a thousandfold
    struct Case {
        const char* name;
        std::vector<PackEntry> entries;
        PackLimits limits;
        std::vector<MemberState> states;
    };
    // An OK.ANS after a refused member proves that one refusal does not end the reading. In the
    // total case 1500 + 1500 just reaches 3000 and is still shown; the third member would make
    // 4500. MORE.ZIP is refused by its name alone, INNER.ANS by its content alone.
    const Case cases[] = {
        {"a zip bomb, refused by ratio though under the size caps",
         {{"BOMB.ANS", zeros}, {"OK.ANS", "ok"}},
         {},
         {MemberState::ratio, MemberState::shown}},
        {"a member past the size cap, by its header or its bytes",
         {{"BIG.ANS", std::string(3000, 'x'), PackEntry::Kind::file, true}, {"OK.ANS", "ok"}},
         {.member_bytes = 2000},
         {MemberState::too_large, MemberState::shown}},
        {"members past the pack's total",
         {{"A.ANS", std::string(1500, 'a')}, {"B.ANS", std::string(1500, 'b')}, {"C.ANS", std::string(1500, 'c')}},
         {.total_bytes = 3000},
         {MemberState::shown, MemberState::shown, MemberState::pack_total}},
        {"an encrypted member",
         {{"SECRET.ANS", "hidden", PackEntry::Kind::file, false, true}, {"OK.ANS", "ok"}},
         {},
         {MemberState::encrypted, MemberState::shown}},
        {"a symbolic link", {{"LINK.ANS", "/etc/passwd", PackEntry::Kind::symlink}}, {}, {MemberState::not_a_file}},
        {"packs inside, by name and by content",
         {{"MORE.ZIP", "whatever"}, {"INNER.ANS", pack_bytes({{"X.ANS", "x"}})}},
         {},
         {MemberState::nested, MemberState::nested}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pack = pack_bytes(c.entries);
        ASSERT_FALSE(pack.empty());
        const PackContents contents = read_pack(bytes_of(pack), c.limits);
        // Stops here on a wrong count, because the loop below indexes Members by the expected
        // states.
        ASSERT_EQ(contents.Members.size(), c.states.size());
        for (std::size_t k = 0; k < c.states.size(); ++k) {
            const PackMember& member = contents.Members[k];
            EXPECT_EQ(member.State, c.states[k]) << member.Name << ": " << member.Reason;
            // A reason is given exactly when a member is not shown.
            EXPECT_EQ(member.Reason.empty(), c.states[k] == MemberState::shown) << member.Name;
            if (c.states[k] != MemberState::shown) {
                // A refused member keeps no partial data, not even the part that fitted under a
                // limit.
                EXPECT_TRUE(member.Bytes.empty()) << member.Name;
            }
        }
    }
}

TEST(PackReader, KeepsHostileNamesAsNames)
{
    // The third name holds an escape and a bell character, and both must come back unchanged.
    const std::vector<std::string> names = {"../../etc/passwd", "/etc/shadow", "a\x1b]0;title\a.ans",
                                            "..\\..\\BOOT.INI"};
    std::vector<PackEntry> entries;
    for (const std::string& name : names) entries.push_back({name, "art"});
    const PackContents contents = read_pack(bytes_of(pack_bytes(entries)));
    // libarchive reads a DOS separator as a slash.
    EXPECT_EQ(names_of(contents),
              (std::vector<std::string>{"../../etc/passwd", "/etc/shadow", "a\x1b]0;title\a.ans", "../../BOOT.INI"}));
    for (const PackMember& member : contents.Members) EXPECT_EQ(text_of(member.Bytes), "art");
}

TEST(PackReader, ReadsADamagedPackAsFarAsItGoes)
{
    const std::string pack = pack_bytes({{"ONE.ANS", "first piece", PackEntry::Kind::file, true},
                                         {"TWO.ANS", "second piece", PackEntry::Kind::file, true}});
    // This signature starts a central directory record, so its first occurrence marks the end of
    // the members' own data.
    const std::size_t directory = pack.find("PK\x01\x02");
    ASSERT_NE(directory, std::string::npos);

    // The central directory cut short: the members are found from their own headers.
    const PackContents cut = read_pack(bytes_of(pack.substr(0, directory + 30)));
    // A central directory record has 46 fixed bytes, so the 30 kept leave not even the first one
    // whole.
    ASSERT_EQ(cut.Members.size(), 2U);
    EXPECT_EQ(text_of(cut.Members[1].Bytes), "second piece");

    // A byte of the second member's data changed: its CRC fails, the first is shown.
    std::string bad = pack;
    // The search needs the data uncompressed in the pack, which the entries' last flag provides.
    // Swapping one byte keeps every length and offset valid, so only the checksum disagrees.
    bad[pack.find("second piece")] = 'S';
    const PackContents crc = read_pack(bytes_of(bad));
    ASSERT_EQ(crc.Members.size(), 2U);
    EXPECT_EQ(crc.Members[0].State, MemberState::shown);
    EXPECT_EQ(crc.Members[1].State, MemberState::damaged);

    // The pack cut inside the second member: the first is shown, the pack named damaged.
    const PackContents short_pack = read_pack(bytes_of(pack.substr(0, pack.find("second piece") + 3)));
    // Three of the second member's twelve bytes remain. The reader may drop that member and set
    // Problem, or list it as damaged; the check below accepts either and looks at Members[1] only
    // when it exists.
    ASSERT_GE(short_pack.Members.size(), 1U);
    EXPECT_EQ(text_of(short_pack.Members[0].Bytes), "first piece");
    EXPECT_TRUE(short_pack.Members.size() == 1 ? !short_pack.Problem.empty()
                                               : short_pack.Members[1].State == MemberState::damaged);

    EXPECT_EQ(read_pack(bytes_of("not a pack at all")).Problem, "not a ZIP pack");
}
