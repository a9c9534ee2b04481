/*
 * Guards an export against signals, vets the names it would write to, and runs a pack's members
 * one by one through the caller's writer. The handler for ending signals only stores a number in
 * ExportStopSignal, which the member loop looks at before each member. That works only while an
 * ExportSignals lives, and export_pack_members makes none itself, so its caller must hold one.
 */
#include "art_exports.h"

#include <algorithm>
#include <iterator>

#include "command_line.h"
#include "file_status.h"
#include "new_file.h"
#include "program_signals.h"

namespace {

// Slot i belongs to ProgramSignals[i]. There is one set for the whole program, so only one
// ExportSignals may live at a time: a second would save the first's handlers over the original
// actions.
struct sigaction PreviousActions[std::size(ProgramSignals)]{};
// The real-time signals end a process by default too.
struct sigaction PreviousRealTime[64]{};
int real_time_count() { return std::min(SIGRTMAX - SIGRTMIN + 1, static_cast<int>(std::size(PreviousRealTime))); }

void on_ending_signal(int signal_number) { ExportStopSignal = signal_number; }

// A crash, or a crash signal sent: the unfinished file is taken away, then the signal
// takes its previous course. A fault comes back when the instruction runs again; a
// signal sent (by a process, or by the terminal's quit key) is sent again.
void on_crash_signal(int signal_number, siginfo_t* info, void*)
{
    remove_unfinished_file();
    for (std::size_t i = 0; i < std::size(ProgramSignals); ++i)
        if (ProgramSignals[i].number == signal_number) sigaction(signal_number, &PreviousActions[i], nullptr);
    // A positive si_code other than SI_KERNEL is a true fault, which returning repeats. Otherwise
    // nothing would bring the signal back; the one raised here stays blocked until the handler
    // returns, then meets the restored action.
    if (info == nullptr || info->si_code <= 0 || info->si_code == SI_KERNEL) raise(signal_number);
}

// Those that end a program stop the export at its next step, the crash signals clean
// up first; stopping, resizing and continuing keep their defaults, as there is no
// screen to give back.
bool taken(SignalRole role)
{
    return role == SignalRole::ignored || role == SignalRole::ends || role == SignalRole::breaks ||
           role == SignalRole::crash;
}

struct sigaction stopping_action()
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_ending_signal;
    // Interrupted system calls that can resume do so, so a stop is noticed where the flag is
    // tested, not through a failing call.
    action.sa_flags = SA_RESTART;
    return action;
}

std::string quoted(const std::string& path) { return "'" + printable_argument(path) + "'"; }

bool safe_name_byte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

std::string lower_case(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

ExportSignals::ExportSignals()
{
    // Cleared before the handlers go in, so that a signal arriving during the set-up is not wiped
    // out.
    ExportStopSignal = 0;
    for (std::size_t i = 0; i < std::size(ProgramSignals); ++i) {
        const SignalEntry& entry = ProgramSignals[i];
        if (!taken(entry.role)) continue;
        struct sigaction action = stopping_action();
        if (entry.role == SignalRole::ignored) {
            action.sa_handler = SIG_IGN;
        } else if (entry.role == SignalRole::crash) {
            action.sa_sigaction = on_crash_signal;
            action.sa_flags = SA_SIGINFO;
        }
        sigaction(entry.number, &action, &PreviousActions[i]);
    }
    const struct sigaction stopping = stopping_action();
    for (int i = 0; i < real_time_count(); ++i) sigaction(SIGRTMIN + i, &stopping, &PreviousRealTime[i]);
}

ExportSignals::~ExportSignals()
{
    // The same test as in the constructor: a slot that was never filled would put the default
    // action in place of the real one.
    for (std::size_t i = 0; i < std::size(ProgramSignals); ++i)
        if (taken(ProgramSignals[i].role)) sigaction(ProgramSignals[i].number, &PreviousActions[i], nullptr);
    for (int i = 0; i < real_time_count(); ++i) sigaction(SIGRTMIN + i, &PreviousRealTime[i], nullptr);
}

std::string output_problem(const std::string& output, const std::vector<std::string>& inputs)
{
    const FileStatus status = status_of(output);
    for (const std::string& input : inputs)
        if (input == output || same_file(status, status_of(input))) return "it is the art file " + quoted(input);
    // Comes after the inputs, so that a hard link to an input is reported as that input.
    if (status.kind == FileStatus::regular && status.links > 1) return "it has other names (a hard link)";
    return {};
}

// For example "ART/.Foo bar.ans" with ".png" gives "_Foo_bar.ans.png"; a later "_foo_BAR.ans"
// meets it when case is set aside and becomes "_foo_BAR.ans-2.png".
std::string member_output_name(const std::string& member, std::string_view extension, std::vector<std::string>& taken)
{
    constexpr std::size_t MostBytes = 200;
    const std::size_t slash = member.find_last_of("/\\");
    // The cut leaves room for a number and the extension within the 255 bytes that common file
    // systems allow a name.
    std::string name = member.substr(slash == std::string::npos ? 0 : slash + 1, MostBytes);
    for (char& c : name)
        if (!safe_name_byte(c)) c = '_';
    // A member ending in a slash has no last part; the name must be filled before its first byte
    // is looked at.
    if (name.empty()) name = "member";
    if (name[0] == '.') name[0] = '_'; // no hidden names, and never "." or ".."
    std::string chosen = name + std::string(extension);
    for (int k = 2; std::find(taken.begin(), taken.end(), lower_case(chosen)) != taken.end(); ++k)
        chosen = name + "-" + std::to_string(k) + std::string(extension);
    // Kept in lower case, as the search above compares lower-case names.
    taken.push_back(lower_case(chosen));
    return chosen;
}

std::string entry_refusal_line(const ArtEntry& entry, std::string_view not_done, std::string_view reason)
{
    return "vistrel: " + quoted(entry.Name) + " " + std::string(not_done) + ": " + printable_argument(reason);
}

ExportResult export_pack_members(const std::string& pack, const std::string& directory, std::string_view extension,
                                 std::string_view not_done, const MemberWriter& write_member)
{
    const std::vector<ArtEntry> entries = art_entries({pack});
    // A pack that cannot be read is a single entry without a Pack; past this point each entry has
    // one.
    if (entries.size() == 1 && entries[0].Pack == nullptr)
        return {2, "vistrel: cannot show " + quoted(pack) + ": " + printable_argument(entries[0].Refusal)};
    ExportResult result;
    std::vector<std::string> lines;
    std::vector<std::string> taken;
    for (const ArtEntry& entry : entries) {
        // The lines gathered so far are dropped; SIGTERM, number 15, gives status 143.
        if (ExportStopSignal != 0) return {128 + ExportStopSignal, {}};
        // Must come before the member is looked up, as the pack's own trouble has Member -1. A
        // refusal adds a line but leaves the status alone.
        if (!entry.Refusal.empty()) {
            lines.push_back(entry_refusal_line(entry, not_done, entry.Refusal));
            continue;
        }
        const std::string& member = entry.Pack->Members[static_cast<std::size_t>(entry.Member)].Name;
        const std::string path = directory + "/" + member_output_name(member, extension, taken);
        if (const std::string problem = output_problem(path, {pack}); !problem.empty()) {
            lines.push_back(
                entry_refusal_line(entry, not_done, "will not write over " + quoted(path) + ": " + problem));
            result.status = 1;
            continue;
        }
        ArtPiece piece;
        std::string error;
        // The result can go unused: with a Pack and no Refusal the load takes the in-memory
        // branch, which returns true.
        load_art_entry(entry, piece, error);
        const ExportResult written = write_member(entry, piece, path);
        // Above 128 means a signal stopped the writer, so the whole pack ends here; lower failures
        // let the next members go on.
        if (written.status > 128) return written;
        if (written.status != 0) result.status = written.status;
        if (!written.message.empty()) lines.push_back(written.message);
    }
    for (const std::string& line : lines) result.message += (result.message.empty() ? "" : "\n") + line;
    return result;
}
