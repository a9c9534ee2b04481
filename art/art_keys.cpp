/*
 * Turns the keys of the art view into moves, searches, changes of file and panels. act_on_art_key
 * offers a key first to the file list, then to the info panel, then to an open prompt; what is
 * left is a digit of the count, a prefix, or a key looked up in key_index, whose command goes to
 * run. All of it works on the shared ArtView, where Count and Prompt carry a half-typed command
 * from one key to the next.
 */
#include "art_keys.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "art_help.h"
#include "art_key_table.h"
#include "art_list.h"
#include "art_playback.h"
#include "art_pixel_view.h"
#include "art_search.h"
#include "art_view_state.h"
#include "art_window.h"
#include "key_codes.h"
#include "text_screen.h"

namespace {

// At most 999999999, which fits a 32-bit int, so std::stoi on the count cannot overflow.
constexpr int CountDigits = 9;
constexpr std::size_t PatternLimit = 200;
constexpr std::uint8_t KeyCtrlU = 21;

// One key as the table names it.
struct KeyBinding {
    std::uint8_t prefix = 0; // ':' or KeyEscape after which it comes, or 0
    std::uint8_t character = 0;
    std::uint8_t scan = 0;
    ArtCommand command = ArtCommand::heading;
};

struct NamedKey {
    std::string_view name;
    std::uint8_t character;
    std::uint8_t scan;
};
constexpr NamedKey NamedKeys[] = {
    {"Space", ' ', 0},         {"Enter", KeyEnter, 0},       {"Tab", KeyTab, 0},      {"Esc", KeyEscape, 0},
    {"Down", 0, ScanDown},     {"Up", 0, ScanUp},            {"Left", 0, ScanLeft},   {"Right", 0, ScanRight},
    {"PgDn", 0, ScanPageDown}, {"PgUp", 0, ScanPageUp},      {"Home", 0, ScanHome},   {"End", 0, ScanEnd},
    {"F1", 0, ScanF1},
};

// The prefix comes off first, then the rest is read: ESC-v gives Escape and v, :n gives ':' and n,
// and ^N gives 78 - 64 = 14. A name that matches nothing in NamedKeys is bound by its first
// character.
KeyBinding binding_of(std::string_view name, ArtCommand command)
{
    KeyBinding key{0, 0, 0, command};
    if (name.starts_with("ESC-") && name.size() == 5) {
        key.prefix = KeyEscape;
        name.remove_prefix(4);
    } else if (name.size() == 2 && name[0] == ':') {
        key.prefix = ':';
        name.remove_prefix(1);
    }
    if (name.size() == 2 && name[0] == '^') {
        key.character = static_cast<std::uint8_t>(name[1] - '@');
        return key;
    }
    for (const NamedKey& named : NamedKeys)
        if (named.name == name) {
            key.character = named.character;
            key.scan = named.scan;
            return key;
        }
    key.character = static_cast<std::uint8_t>(name[0]);
    return key;
}

// The table's keys by prefix (none, ':', Escape), then by character (0-255) or, for a
// key without one, by scan code (256-511): one look-up a key, however many keys pasted.
using KeyIndex = std::array<std::array<std::optional<ArtCommand>, 512>, 3>;

int prefix_slot(std::uint8_t prefix) { return prefix == 0 ? 0 : prefix == ':' ? 1 : 2; }

// Built from the table on the first call and kept from then on. Where two rows name the same key,
// the later one stands.
const KeyIndex& key_index()
{
    static const KeyIndex index = [] {
        KeyIndex keys{};
        for (const ArtKeyEntry& entry : art_key_table()) {
            std::string_view names = entry.keys;
            while (!names.empty()) {
                // The last name has no blank after it, so it ends at the string's size; an empty
                // name between two blanks is passed over.
                const std::size_t end = std::min(names.find(' '), names.size());
                if (end > 0) {
                    const KeyBinding key = binding_of(names.substr(0, end), entry.command);
                    const int slot = key.character != 0 ? key.character : 256 + key.scan;
                    keys[static_cast<std::size_t>(prefix_slot(key.prefix))][static_cast<std::size_t>(slot)] =
                        entry.command;
                }
                names.remove_prefix(std::min(end + 1, names.size()));
            }
        }
        return keys;
    }();
    return index;
}

// The slot must be chosen just as key_index chooses it: the character if there is one, else 256
// plus the scan code.
std::optional<ArtCommand> find_binding(std::uint8_t prefix, std::uint8_t character, std::uint8_t scan)
{
    const int slot = character != 0 ? character : 256 + scan;
    return key_index()[static_cast<std::size_t>(prefix_slot(prefix))][static_cast<std::size_t>(slot)];
}

// --- moving -----------------------------------------------------------------------

int window_rows() { return std::max(1, view_rows()); }
// A count typed with d or u is kept in HalfRows and wins over the window's own half; 23 rows
// without one give 11, and a window of one row still moves by 1.
int half_window_rows() { return ArtView.HalfRows > 0 ? ArtView.HalfRows : std::max(1, window_rows() / 2); }
int half_window_columns() { return std::max(1, view_columns() / 2); }

// The target may lie before the first row or past the last; it goes to scroll_to as it is.
void down(int rows) { scroll_to(ArtView.TopRow + rows, ArtView.LeftColumn); }
void to_row(int row) { scroll_to(row, ArtView.LeftColumn); }

// The shown rows' last, for searches back from the bottom of the window.
int bottom_row() { return std::min(ArtView.TopRow + window_rows(), shown_canvas_rows()) - 1; }
bool row_shown(int row) { return row >= ArtView.TopRow && row <= bottom_row(); }

// --- searching --------------------------------------------------------------------

void show_found(const SearchResult& found, bool backward)
{
    ArtView.Search.MatchRow = found.row;
    int left = ArtView.LeftColumn;
    // A match outside the shown columns is brought to the middle: column 100 in a view 80 wide
    // gives a left edge of 60. One already in view leaves the columns alone.
    if (found.column < left || found.column >= left + view_columns()) left = found.column - view_columns() / 2;
    scroll_to(found.row, left);
    if (found.wrapped)
        ArtView.Message = backward ? "search went on from the end" : "search went on from the top";
}

// A search from the window (a new pattern) or on from the last match (n and N).
void search(bool backward, int count, bool from_last_match)
{
    if (ArtView.Search.Pattern.empty()) {
        ArtView.Message = "No previous search";
        return;
    }
    // A new search back starts from the window's bottom row and one forward from its top, so
    // matches on the screen come first.
    int start = backward ? bottom_row() : ArtView.TopRow;
    // Going on from a match starts one row past it, or the same row would be found again. If the
    // reader has scrolled it out of the window, the search starts from the window instead.
    if (from_last_match && row_shown(ArtView.Search.MatchRow))
        start = ArtView.Search.MatchRow + (backward ? -1 : 1);
    // As less does, a search reads the rest of the file first.
    need_all_art_rows();
    const SearchResult found = search_canvas(ArtView.Piece.Canvas, shown_canvas_rows(),
                                             search_pattern(ArtView.Search.Pattern), start, backward, std::max(count, 1));
    // A negative row means no match; the window stays where it is.
    if (found.row < 0) {
        ArtView.Message = "Pattern not found";
        return;
    }
    show_found(found, backward);
}

void start_prompt(ArtPrompt prompt)
{
    ArtView.Prompt = prompt;
    ArtView.Typed.clear();
}

// Keys while the search prompt shows: characters are typed in, Backspace takes one
// back (and the prompt, when there is none), Escape gives up, Enter searches (with
// nothing typed, for the last pattern again).
void edit_search(std::uint8_t character)
{
    // Read before Enter resets the prompt, which alone tells the direction.
    const bool backward = ArtView.Prompt == ArtPrompt::search_back;
    switch (character) {
    case 0: break; // an extended key: nothing to type
    case KeyEnter:
        ArtView.Prompt = ArtPrompt::none;
        // With nothing typed the old pattern stays but the direction is this prompt's: /sun and
        // later ? with Enter looks for sun backwards.
        if (!ArtView.Typed.empty()) ArtView.Search.Pattern = ArtView.Typed;
        ArtView.Search.Backward = backward;
        // Forgets the match of the earlier search, so that if this one fails, n starts from the
        // window.
        ArtView.Search.MatchRow = -1;
        // The count typed before the / or ? is still in ArtView.Count: 3/sun goes to the third
        // match.
        search(backward, ArtView.Count.empty() ? 1 : std::stoi(ArtView.Count), false);
        ArtView.Count.clear();
        break;
    case KeyBackspace:
        if (!ArtView.Typed.empty()) {
            ArtView.Typed.pop_back();
            break;
        }
        [[fallthrough]];
    case KeyEscape:
        ArtView.Prompt = ArtPrompt::none;
        ArtView.Count.clear();
        break;
    case KeyCtrlU: ArtView.Typed.clear(); break;
    default:
        // The limit counts bytes. Those of 128 and above are taken too, so letters and blocks
        // beyond ASCII can be searched for.
        if (character >= 32 && character != 127 && ArtView.Typed.size() < PatternLimit)
            ArtView.Typed += static_cast<char>(character);
    }
}

// --- files ------------------------------------------------------------------------

void go_to_file(int index)
{
    // Indices count from 0. One out of range leaves the present file open: with five files, 4:n on
    // the third asks for index 6 and gets the message.
    const int files = static_cast<int>(ArtView.Files.size());
    if (index < 0 || index >= files) {
        ArtView.Message = index < 0 ? "No previous file" : "No next file";
        return;
    }
    enter_art_file(index);
}

std::string file_facts()
{
    const ArtCanvas& canvas = ArtView.Piece.Canvas;
    const SauceInfo& sauce = ArtView.Piece.Sauce;
    std::string facts = ArtView.Files[static_cast<std::size_t>(ArtView.FileIndex)];
    if (ArtView.Files.size() > 1)
        facts += " (file " + std::to_string(ArtView.FileIndex + 1) + " of " + std::to_string(ArtView.Files.size()) + ")";
    facts += ": " + std::to_string(canvas.Columns) + " x " + std::to_string(shown_canvas_rows());
    if (ArtView.Loading) facts += " so far";
    // Rows are held from 0 and told from 1: a top of 0 and a bottom of 23 read "rows 1-24".
    facts += ", rows " + std::to_string(ArtView.TopRow + 1) + "-" + std::to_string(bottom_row() + 1);
    // Adds the SAUCE record to the text's size, and the comment block with its own heading only
    // when there are comment lines.
    std::uint64_t bytes = sauce.TextBytes;
    if (sauce.Present)
        bytes += SauceRecordBytes +
                 (sauce.Comments.empty() ? 0 : SauceCommentIdBytes + SauceCommentBytes * sauce.Comments.size());
    facts += ", " + std::to_string(bytes) + " bytes";
    if (sauce.Present && !sauce.Title.empty()) facts += ", \"" + sauce.Title + "\"";
    if (sauce.Present && !sauce.Author.empty()) facts += " by " + sauce.Author;
    if (sauce.Present && !sauce.Group.empty()) facts += " (" + sauce.Group + ")";
    if (canvas.IceColours) facts += ", iCE colours";
    if (canvas.Cut) facts += ", cut";
    return facts;
}

// --- the help page ----------------------------------------------------------------

void toggle_help(bool show)
{
    ArtHelpState& help = ArtView.Help;
    // Each change swaps the file's state with the one kept in Help, so asking for the state
    // already held must do nothing, or a second h would swap the page into the file's place.
    if (show == help.Shown) return;
    std::swap(help.File, ArtView.Piece);
    std::swap(help.TopRow, ArtView.TopRow);
    std::swap(help.LeftColumn, ArtView.LeftColumn);
    // The file's reading waits while the help page stands in its place.
    std::swap(help.Loading, ArtView.Loading);
    help.Shown = show;
    if (show) {
        ArtView.Piece = ArtPiece{};
        build_help_page(ArtView.Piece.Canvas);
        ArtView.TopRow = ArtView.LeftColumn = 0;
    } else {
        // After the swap back this holds the help page, which is dropped to free its memory.
        help.File = ArtPiece{};
    }
}

// Runs a command with the count typed before it (0 for none); false when it leaves.
bool run(ArtCommand command, int count)
{
    // n is for commands where no count means 1; those with another default look at count itself,
    // where 0 means none was typed.
    const int n = std::max(count, 1);
    switch (command) {
    case ArtCommand::heading:
    case ArtCommand::note: break;
    case ArtCommand::row_down: down(n); break;
    case ArtCommand::row_up: down(-n); break;
    case ArtCommand::window_down: down(count > 0 ? count : window_rows()); break;
    case ArtCommand::window_up: down(-(count > 0 ? count : window_rows())); break;
    case ArtCommand::half_down:
    case ArtCommand::half_up:
        // The count is kept for later presses in both directions: after 10d, a plain u goes back
        // 10 rows.
        if (count > 0) ArtView.HalfRows = count;
        down(command == ArtCommand::half_down ? half_window_rows() : -half_window_rows());
        break;
    // Rows are typed from 1 and held from 0, so 50g goes to row 49.
    case ArtCommand::top: to_row(count > 0 ? count - 1 : 0); break;
    case ArtCommand::end:
        if (count == 0) need_all_art_rows(); // the end waits for the file's end
        to_row(count > 0 ? count - 1 : last_top());
        break;
    case ArtCommand::percent:
        need_all_art_rows();
        // 50p in 200 rows goes to row 100; p without a count goes to the top, and counts above 100
        // act as 100.
        to_row(static_cast<int>(static_cast<long long>(std::min(count, 100)) * shown_canvas_rows() / 100));
        break;
    case ArtCommand::right:
    case ArtCommand::left: {
        const int columns = count > 0 ? count : half_window_columns();
        scroll_to(ArtView.TopRow, ArtView.LeftColumn + (command == ArtCommand::right ? columns : -columns));
        break;
    }
    // Returns before the count is cleared below, since edit_search needs it at Enter.
    case ArtCommand::search_forward: start_prompt(ArtPrompt::search_forward); return true;
    case ArtCommand::search_back: start_prompt(ArtPrompt::search_back); return true;
    case ArtCommand::next_match: search(ArtView.Search.Backward, n, true); break;
    // The stored direction is not changed, so N pressed again goes on the same opposite way.
    case ArtCommand::previous_match: search(!ArtView.Search.Backward, n, true); break;
    case ArtCommand::highlight: ArtView.Search.Highlight = !ArtView.Search.Highlight; break;
    case ArtCommand::next_file:
    case ArtCommand::previous_file:
    case ArtCommand::first_file:
        // While the help page shows, the file's canvas waits in ArtView.Help, so the commands that
        // deal with the file do nothing.
        if (ArtView.Help.Shown) break;
        go_to_file(command == ArtCommand::first_file  ? n - 1
                   : command == ArtCommand::next_file ? ArtView.FileIndex + n
                                                      : ArtView.FileIndex - n);
        break;
    case ArtCommand::facts:
        if (ArtView.Help.Shown) break;
        ArtView.Message = file_facts();
        ArtView.MessageAlone = true;
        break;
    case ArtCommand::info: ArtView.InfoShown = !ArtView.Help.Shown; break;
    case ArtCommand::replay:
        if (!ArtView.Help.Shown) play_art_file();
        break;
    case ArtCommand::list:
        if (!ArtView.Help.Shown) open_art_list(ArtView.Entries, ArtView.Files, ArtView.FileIndex);
        break;
    case ArtCommand::pixels: toggle_art_pixels(); break;
    case ArtCommand::help: toggle_help(true); break;
    case ArtCommand::repaint: repaint_screen(); break; // after output of others, the terminal's state is unknown
    case ArtCommand::quit:
        // On the help page the same keys go back to the file, and the view stays open.
        if (!ArtView.Help.Shown) return false;
        toggle_help(false);
        break;
    }
    ArtView.Count.clear();
    return true;
}

// The keys of the start command (+N, +G, +/text) on a file just opened: a number
// alone goes to that row, a search typed is run.
void type_start_keys()
{
    // A copy, so that the g added to a bare number does not end up in StartKeys, which serve the
    // next file too: "50" is typed as 50g.
    std::string keys = ArtView.StartKeys;
    if (keys.empty()) return;
    if (std::all_of(keys.begin(), keys.end(), [](char c) { return c >= '0' && c <= '9'; })) keys += 'g';
    for (const char key : keys) act_on_art_key(static_cast<std::uint8_t>(key), 0);
    // +/TEXT leaves the search prompt open after its last letter; this Enter runs it.
    if (ArtView.Prompt != ArtPrompt::none) act_on_art_key(KeyEnter, 0);
    ArtView.Prompt = ArtPrompt::none;
    ArtView.Count.clear();
}

// Empties the count before the command runs. Entering a file types the start keys through the same
// ArtView.Count, so a 3 left over from 3:n would turn +50 into row 350.
int take_count()
{
    const int count = ArtView.Count.empty() ? 0 : std::stoi(ArtView.Count);
    ArtView.Count.clear();
    return count;
}

} // namespace

bool act_on_art_key(std::uint8_t character, std::uint8_t scan, bool typed_together)
{
    // Returns before anything is touched, so a message, a prompt or a half-typed count outlives a
    // change of the window's size.
    if (character == 0 && scan == ScanResize) return true; // the view is drawn at the new size
    ArtView.Message.clear();
    ArtView.MessageAlone = false;
    if (ArtList.Shown) { // the list takes the keys until it closes
        if (const int picked = act_on_art_list_key(character, scan); picked >= 0) enter_art_file(picked);
        return true;
    }
    if (ArtView.InfoShown) { // any key closes the panel
        ArtView.InfoShown = false;
        if (character == KeyRepaint) repaint_screen();
        // Most keys only close the panel, but q and Q leave the view as well.
        return !(character == 'q' || character == 'Q');
    }
    // Comes before the digits are looked at, so a digit typed in a search is part of the text and
    // not of the count.
    switch (ArtView.Prompt) {
    case ArtPrompt::search_forward:
    case ArtPrompt::search_back: edit_search(character); return true;
    case ArtPrompt::colon:
    case ArtPrompt::escape: {
        // An unknown key after ':' does nothing; Escape and an unknown key leave, as
        // the Escape alone would have.
        const std::uint8_t prefix = ArtView.Prompt == ArtPrompt::colon ? ':' : KeyEscape;
        // Closed before the command runs, because :n may type start keys, which would otherwise be
        // taken as keys after the colon.
        ArtView.Prompt = ArtPrompt::none;
        if (const std::optional<ArtCommand> command = find_binding(prefix, character, scan)) return run(*command, take_count());
        ArtView.Count.clear();
        return prefix == ':' || run(ArtCommand::quit, 0);
    }
    case ArtPrompt::none: break;
    }
    if (character >= '0' && character <= '9') {
        // Digits after the ninth are dropped.
        if (ArtView.Count.size() < CountDigits) ArtView.Count += static_cast<char>(character);
        return true;
    }
    // An Escape that came alone is not a prefix; it goes on to the table, where Esc quits.
    if (character == ':' || (character == KeyEscape && typed_together)) {
        ArtView.Prompt = character == ':' ? ArtPrompt::colon : ArtPrompt::escape;
        return true;
    }
    const std::optional<ArtCommand> command = find_binding(0, character, scan);
    // An unknown key also cancels the count typed before it.
    if (!command) {
        ArtView.Count.clear();
        return true;
    }
    // The count stays for the search prompt, which takes it at Enter.
    if (*command == ArtCommand::search_forward || *command == ArtCommand::search_back) return run(*command, 0);
    return run(*command, take_count());
}

// The file has to be open before the start keys are typed, as they move and search in its canvas.
void enter_art_file(int index)
{
    open_art_file(index);
    type_start_keys();
    if (ArtPlayback.OnOpen) play_art_file(); // --baud: as a modem brings it, first
}
