// Artpacks in the art view: a pack named among files stands for its members, the
// FILE_ID.DIZ first; each member the pack refuses (a zip bomb, an encrypted member, a
// link, a pack inside, hostile names) is named on the status line with its reason; the
// list picks a member; a damaged pack shows what it holds; nothing is ever written.
// Its members' pictures, pages and text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "art_html.h"
#include "art_list.h"
#include "art_text.h"
#include "art_view.h"
#include "art_writers.h"
#include "pack_maker.h"
#include "png_export.h"
#include "viewer_test.h"
#include "vistrel_command.h"

namespace {

using ArtPackViewTest = ViewerTest;

std::set<std::string> directory_names()
{
    std::set<std::string> names;
    // The walk goes into subdirectories and also lists directories and links, so a stray name at
    // any depth changes the set.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        names.insert(entry.path().lexically_relative(".").string());
    return names;
}

void open_entries(const std::vector<std::string>& files)
{
    ArtView = ArtViewState();
    // One name can give several entries, as a pack does. Files takes the entries' names in the
    // same order, so one index serves both lists; both must be filled before open_art_file.
    ArtView.Entries = art_entries(files);
    for (const ArtEntry& entry : ArtView.Entries) ArtView.Files.push_back(entry.Name);
    open_art_file(0);
    draw_art_view();
}

std::string xbin_piece()
{
    // The picture is compressed, so the test also goes through the unpacking of an XBin inside a
    // pack.
    std::string bytes = xbin_bytes(sample_picture(40, 3, 9), {.compressed = true});
    SauceFields fields;
    fields.title = "Lighthouse";
    fields.author = "Saltmarsh";
    // 6 is the SAUCE data type for XBin.
    fields.data_type = 6;
    // The record belongs at the end of the file, so it is appended once the picture's bytes are
    // complete.
    append_sauce(bytes, fields);
    return bytes;
}

} // namespace

TEST_F(ArtPackViewTest, ShowsEveryMemberAndNamesThoseItRefuses)
{
    // FILE_ID.DIZ stands third on purpose, to show that it is moved to the front while the others
    // keep their order. BOMB.BIN is 20 MB of zeros, which shrink to far less than a hundredth.
    const std::string pack = pack_bytes({
        {"ZOL.ANS", "\x1b[1;33mZol piece\r\n"},
        {"ART.XB", xbin_piece()},
        {"FILE_ID.DIZ", "Zol pack 1996\r\n"},
        {"BOMB.BIN", std::string(20 << 20, '\0')},
        {"SECRET.ANS", "hidden", PackEntry::Kind::file, false, true},
        {"LINK.ANS", "/etc/passwd", PackEntry::Kind::symlink},
        {"../../ESCAPE.ANS", "up and out"},
        {"/ABSOLUTE.ANS", "rooted"},
        {"MORE.ZIP", "PK\x03\x04"},
    });
    write_file("PACK.ZIP", pack);
    write_file("LOOSE.ANS", "loose piece\r\n");
    // Taken after the test's own two files are written, so a name that turns up later comes from
    // the view.
    const std::set<std::string> before = directory_names();
    open_entries({"PACK.ZIP", "LOOSE.ANS"});
    struct Shown {
        std::string name;
        std::string status; // a part of the status line, or of the first row
        bool on_status_line;
    };
    const Shown shown[] = {
        {"PACK.ZIP:FILE_ID.DIZ", "Zol pack 1996", false},
        {"PACK.ZIP:ZOL.ANS", "Zol piece", false},
        {"PACK.ZIP:ART.XB", "Lighthouse by Saltmarsh", true},
        {"PACK.ZIP:BOMB.BIN", "zip bomb: over 100x", true},
        {"PACK.ZIP:SECRET.ANS", "encrypted", true},
        {"PACK.ZIP:LINK.ANS", "a link", true},
        {"PACK.ZIP:../../ESCAPE.ANS", "up and out", false},
        {"PACK.ZIP:/ABSOLUTE.ANS", "rooted", false},
        {"PACK.ZIP:MORE.ZIP", "a pack inside the pack", true},
        {"LOOSE.ANS", "loose piece", false},
    };
    // Nine members and the loose file make ten. The loop indexes both lists, so a wrong count has
    // to end the test here.
    ASSERT_EQ(ArtView.Files.size(), std::size(shown));
    for (std::size_t k = 0; k < std::size(shown); ++k) {
        SCOPED_TRACE(shown[k].name);
        EXPECT_EQ(ArtView.FileIndex, static_cast<int>(k));
        // The status line begins with a blank, so the name starts at index 1.
        EXPECT_EQ(row_text(25).substr(1, shown[k].name.size()), shown[k].name);
        const std::string seen = shown[k].on_status_line ? row_text(25) : row_text(1);
        EXPECT_NE(seen.find(shown[k].status), std::string::npos) << seen;
        // On the last entry :n has no next file to go to and the view stays there, so the loop
        // needs no special end.
        act_on_art_key(':', 0); // :n, the next file
        act_on_art_key('n', 0);
        draw_art_view();
    }
    EXPECT_EQ(directory_names(), before) << "nothing of the pack is written";

    // The list names each entry's format, title and author; Enter shows the one chosen.
    act_on_art_key('l', 0);
    draw_art_view();
    // Gives the whole row of the first match, or an empty string; an entry that is not listed then
    // fails the searches below.
    const auto listed = [](const std::string& text) {
        for (int row = 1; row <= 24; ++row)
            if (row_text(row).find(text) != std::string::npos) return row_text(row);
        return std::string();
    };
    EXPECT_NE(listed("PACK.ZIP:ART.XB").find("XBin"), std::string::npos);
    EXPECT_NE(listed("PACK.ZIP:ART.XB").find("Lighthouse"), std::string::npos);
    EXPECT_NE(listed("PACK.ZIP:SECRET.ANS").find("encrypted"), std::string::npos);
    // The list is opened from the last entry, so Home makes the start known; two steps down then
    // reach index 2, ART.XB. A character of 0 marks a key known by its scan code.
    act_on_art_key(0, 0x47); // Home
    act_on_art_key('j', 0);
    act_on_art_key('j', 0);
    act_on_art_key(13, 0);
    draw_art_view();
    EXPECT_FALSE(ArtList.Shown);
    EXPECT_EQ(ArtView.FileIndex, 2);
    EXPECT_EQ(ArtView.Piece.Format, ArtFormat::xbin);
}

TEST_F(ArtPackViewTest, ADamagedPackShowsWhatItHoldsAndSaysWhy)
{
    // Both members lie in the pack uncompressed, so the text "second" can be found in its bytes to
    // choose the place of the cut.
    const std::string pack = pack_bytes({{"ONE.ANS", "first piece", PackEntry::Kind::file, true},
                                         {"TWO.ANS", "second piece", PackEntry::Kind::file, true}});
    // Cut inside the second member: the first shows, the pack's entry says it is damaged.
    write_file("CUT.ZIP", pack.substr(0, pack.find("second") + 3));
    write_file("NOTAPACK.ZIP", "PK\x03\x04 but nothing more");
    open_entries({"CUT.ZIP", "NOTAPACK.ZIP"});
    EXPECT_NE(row_text(1).find("first piece"), std::string::npos);
    bool damage_named = false;
    // Entry 0 is already open. The loop does not fix which entry tells of the damage, only that
    // one of them does.
    for (std::size_t k = 1; k < ArtView.Files.size(); ++k) {
        act_on_art_key(':', 0); // :n, the next file
        act_on_art_key('n', 0);
        draw_art_view();
        damage_named = damage_named || row_text(25).find("damaged") != std::string::npos;
    }
    EXPECT_TRUE(damage_named);
    // A pack with no member to show still has an entry, under its own name, and the loop has ended
    // on it.
    EXPECT_EQ(ArtView.Files.back(), "NOTAPACK.ZIP");
    EXPECT_NE(row_text(25).find("NOTAPACK.ZIP"), std::string::npos);
}

TEST_F(ArtPackViewTest, PicturesOfAPacksMembersStayInTheirDirectory)
{
    // Only the last part of a path is kept, so ../../UP.ANS becomes out/UP.ANS.png. A leading dot
    // and the characters ESC, ], ; and BEL each become an underscore. SAME.ANS and same.ans differ
    // only in case and would be one file on some systems, so the second gets -2.
    write_file("PACK.ZIP", pack_bytes({
                               {"../../UP.ANS", "up"},
                               {"/etc/ROOT.ANS", "root"},
                               {".hidden.ans", "hidden"},
                               {"a/SAME.ANS", "one"},
                               {"b/same.ans", "two"},
                               {"\x1b]0;evil\a.ans", "escape"},
                               {"BOMB.BIN", std::string(20 << 20, '\0')},
                               {"SECRET.ANS", "secret", PackEntry::Kind::file, false, true},
                           }));
    std::filesystem::create_directory("out");
    write_file("outside.png", "kept");
    // The target is relative to out, so the link leads to the outside.png written above.
    std::filesystem::create_symlink("../outside.png", "out/UP.ANS.png"); // a trap laid in the directory
    const ExportResult result = export_png({"PACK.ZIP", "out", 8, 1 << 30, true});
    // Members refused for what they are get named in the message but do not make the export fail.
    EXPECT_EQ(result.status, 0) << result.message;
    EXPECT_NE(result.message.find("'PACK.ZIP:BOMB.BIN' not drawn: zip bomb"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("'PACK.ZIP:SECRET.ANS' not drawn: encrypted"), std::string::npos);
    // The whole set is compared, so a picture too many or in another place fails as well as one
    // missing.
    EXPECT_EQ(directory_names(), (std::set<std::string>{"PACK.ZIP", "outside.png", "out", "out/UP.ANS.png",
                                                        "out/ROOT.ANS.png", "out/_hidden.ans.png", "out/SAME.ANS.png",
                                                        "out/same.ans-2.png", "out/__0_evil_.ans.png"}));
    // The link itself gave way to a new file; had the picture been written through it, outside.png
    // would have changed.
    EXPECT_FALSE(std::filesystem::is_symlink("out/UP.ANS.png"));
    std::ifstream kept("outside.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

// A member's picture never takes the place of the pack (by any name) or of a file with
// other names: that picture is refused and named, the others are drawn.
TEST_F(ArtPackViewTest, APacksPicturesNeverReplaceThePackOrAHardLink)
{
    std::filesystem::create_directory("out");
    const std::string pack = pack_bytes({{"A.ANS", "a"}, {"B.ANS", "b"}, {"C.ANS", "c"}, {"D.ANS", "d"}});
    write_file("out/A.ANS.png", pack); // the pack itself, at the name of a member's picture
    write_file("kept.txt", "kept");
    // kept.txt and out/B.ANS.png are now one file under two names, so writing over either would
    // change both.
    std::filesystem::create_hard_link("kept.txt", "out/B.ANS.png");
    // Leads back to the pack, so the picture of C.ANS would reach it under another name.
    std::filesystem::create_symlink("A.ANS.png", "out/C.ANS.png");
    const auto result = export_png({"out/A.ANS.png", "out", 8, 1 << 30, true});
    // Unlike a refused member, a picture that may not be written makes the status 1, though D.ANS
    // is still drawn.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.message, "vistrel: 'out/A.ANS.png:A.ANS' not drawn: will not write over 'out/A.ANS.png': it "
                              "is the art file 'out/A.ANS.png'\n"
                              "vistrel: 'out/A.ANS.png:B.ANS' not drawn: will not write over 'out/B.ANS.png': it "
                              "has other names (a hard link)\n"
                              "vistrel: 'out/A.ANS.png:C.ANS' not drawn: will not write over 'out/C.ANS.png': it "
                              "is the art file 'out/A.ANS.png'");
    const auto bytes = [](const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(bytes("out/A.ANS.png"), pack);
    EXPECT_EQ(bytes("kept.txt"), "kept");
    // This link stays, where the one to an ordinary file in the test before was replaced: it names
    // the art file being read.
    EXPECT_TRUE(std::filesystem::is_symlink("out/C.ANS.png"));
    EXPECT_EQ(bytes("out/D.ANS.png").substr(0, 4), "\x89PNG");
}

// vistrel --text PACK.ZIP, and a pack written to something else than a terminal,
// writes its members' text in the pack's order, as for files named one after another;
// --html writes a page of each into a directory, as --png writes pictures.
TEST_F(ArtPackViewTest, TextAndPagesOfAPackAreItsMembers)
{
    write_file("PACK.ZIP", pack_bytes({{"ZOL.ANS", "\x1b[1;33mZol piece\r\n"},
                                       {"FILE_ID.DIZ", "Zol pack 1996\r\n"},
                                       {"SECRET.ANS", "hidden", PackEntry::Kind::file, false, true},
                                       {"a/SAME.ANS", "one"},
                                       {"b/same.ans", "two"}}));
    write_file("LOOSE.ANS", "loose piece\r\n");
    std::filesystem::create_directory("pages");
    CommandLineResult line;
    line.operands = {"PACK.ZIP", "LOOSE.ANS"};
    EXPECT_EQ(plan_vistrel_command(line, false).action, VistrelCommand::text_export);
    const int fd = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The text is asked for plain, so the bold yellow of ZOL.ANS must leave no sequence in the
    // bytes compared below.
    const auto text = export_art_text({"PACK.ZIP", "LOOSE.ANS"}, TextColours{true}, fd);
    ::close(fd);
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.message, "vistrel: 'PACK.ZIP:SECRET.ANS' not written: encrypted");
    std::ifstream written("out.txt", std::ios::binary);
    // FILE_ID.DIZ comes first here too, though it is second in the pack. Line ends become a single
    // \n, and "one" and "two", which have none, get one, so the next piece starts on its own line.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              "Zol pack 1996\nZol piece\none\ntwo\nloose piece\n");

    const auto pages = export_art_html("PACK.ZIP", "pages", true);
    EXPECT_EQ(pages.status, 0);
    EXPECT_NE(pages.message.find("'PACK.ZIP:SECRET.ANS' not written: encrypted"), std::string::npos);
    // A page that was not written reads as an empty string, which fails the searches below.
    const auto page = [](const std::string& name) {
        std::ifstream file("pages/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_NE(page("ZOL.ANS.html").find(">Zol piece<"), std::string::npos);
    EXPECT_NE(page("FILE_ID.DIZ.html").find("Zol pack 1996"), std::string::npos);
    // Pages whose names differ only in case are numbered in the same way as pictures.
    EXPECT_NE(page("same.ans-2.html").find(">two\n</pre>"), std::string::npos);
}

TEST_F(ArtPackViewTest, APacksPicturesAndPagesNeedADirectory)
{
    write_file("PACK.ZIP", pack_bytes({{"A.ANS", "a"}}));
    write_file("file.png", "");
    std::filesystem::create_directory("out");
    // Pictures and pages follow the same rule, so one body checks both options.
    for (const std::string output : {"--png", "--html"}) {
        SCOPED_TRACE(output);
        const auto plan = [&](std::vector<std::string> operands) {
            CommandLineResult line;
            line.options = {output};
            line.operands = std::move(operands);
            return plan_vistrel_command(line);
        };
        const VistrelCommand command = plan({"PACK.ZIP", "out"});
        EXPECT_EQ(command.action, output == "--png" ? VistrelCommand::png_export : VistrelCommand::html_export);
        // Set from what PACK.ZIP holds or is named; the command then carries the directory in the
        // path field that otherwise takes a single file.
        EXPECT_TRUE(command.pack);
        EXPECT_EQ(output == "--png" ? command.png_path : command.html_path, "out");
        // No second operand, one that is an ordinary file, and one that does not exist: a missing
        // directory is refused, not made.
        for (const std::vector<std::string>& operands :
             {std::vector<std::string>{"PACK.ZIP"}, {"PACK.ZIP", "file.png"}, {"PACK.ZIP", "missing"}}) {
            const VistrelCommand refused = plan(operands);
            EXPECT_EQ(refused.action, VistrelCommand::refuse);
            EXPECT_NE(refused.message.find("name a directory"), std::string::npos) << refused.message;
        }
    }
}
