#include "png_export.h"

#include <algorithm>
#include <csignal>
#include <iterator>

#include "art_entries.h"
#include "art_load.h"
#include "art_png.h"
#include "command_line.h"
#include "new_file.h"
#include "program_signals.h"
#include "vga_text.h"

namespace {

volatile std::sig_atomic_t StopSignal = 0; // a signal that ends the program
struct sigaction PreviousActions[std::size(ProgramSignals)]{};

void on_ending_signal(int signal_number) { StopSignal = signal_number; }

// A crash, or a crash signal sent: the unfinished picture is taken away, then the
// signal takes its previous course. A fault comes back when the instruction runs
// again; a signal sent (by a process, or by the terminal's quit key) is sent again.
void on_crash_signal(int signal_number, siginfo_t* info, void*)
{
    remove_unfinished_file();
    for (std::size_t i = 0; i < std::size(ProgramSignals); ++i)
        if (ProgramSignals[i].number == signal_number) sigaction(signal_number, &PreviousActions[i], nullptr);
    if (info == nullptr || info->si_code <= 0 || info->si_code == SI_KERNEL) raise(signal_number);
}

// The program's signals while the picture is made: those that end a program stop it
// between bands of rows, the crash signals clean up first; stopping, resizing and
// continuing keep their defaults, as there is no screen to give back.
bool taken(SignalRole role)
{
    return role == SignalRole::ignored || role == SignalRole::ends || role == SignalRole::breaks ||
           role == SignalRole::crash;
}

void take_signals()
{
    StopSignal = 0;
    for (std::size_t i = 0; i < std::size(ProgramSignals); ++i) {
        const SignalEntry& entry = ProgramSignals[i];
        if (!taken(entry.role)) continue;
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (entry.role == SignalRole::ignored) {
            action.sa_handler = SIG_IGN;
        } else if (entry.role == SignalRole::crash) {
            action.sa_sigaction = on_crash_signal;
            action.sa_flags = SA_SIGINFO;
        } else {
            action.sa_handler = on_ending_signal;
            action.sa_flags = SA_RESTART;
        }
        sigaction(entry.number, &action, &PreviousActions[i]);
    }
}

// The actions the program had before, back when the picture is done.
struct SignalsTaken {
    SignalsTaken() { take_signals(); }
    ~SignalsTaken()
    {
        for (std::size_t i = 0; i < std::size(ProgramSignals); ++i)
            if (taken(ProgramSignals[i].role)) sigaction(ProgramSignals[i].number, &PreviousActions[i], nullptr);
    }
    SignalsTaken(const SignalsTaken&) = delete;
    SignalsTaken& operator=(const SignalsTaken&) = delete;
};

std::string quoted(const std::string& path) { return "'" + printable_argument(path) + "'"; }

// A loaded canvas as the picture at png_path, within the pixel limit.
PngExportResult write_picture(const PngExport& request, const std::string& shown_name, const ArtPiece& piece)
{
    std::string error;
    const ArtCanvas& canvas = piece.Canvas;
    const ArtPictureLook asked{request.cell_width, request.crt_aspect};
    const TextPicture picture = art_picture(canvas, asked);
    const std::int64_t width = std::int64_t{canvas.Columns} * picture.look.cell_width;
    const std::int64_t height = picture_height(picture);
    if (width * height > request.max_pixels)
        return {1, "vistrel: the picture of " + quoted(shown_name) + " would be " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels (" + std::to_string(width * height) +
                       "), more than the limit of " + std::to_string(request.max_pixels) +
                       "; --max-pixels=N allows more"};
    if (StopSignal == 0 && write_text_png(request.png_path, picture, error, &StopSignal)) return {};
    if (StopSignal != 0) return {128 + StopSignal, {}};
    return {1, "vistrel: " + printable_argument(error)};
}

// A picture of every member shown into the directory; the members not shown and the
// pack's own trouble named, one line each.
PngExportResult export_pack(const PngExport& request)
{
    std::vector<ArtEntry> entries = art_entries({request.file});
    PngExportResult result;
    std::vector<std::string> lines;
    std::vector<std::string> taken;
    for (const ArtEntry& entry : entries) {
        if (StopSignal != 0) return {128 + StopSignal, {}};
        if (!entry.Refusal.empty()) {
            lines.push_back("vistrel: " + quoted(entry.Name) + " not drawn: " + printable_argument(entry.Refusal));
            continue;
        }
        ArtPiece piece;
        std::string error;
        load_art_entry(entry, piece, error);
        PngExport member = request;
        member.png_path = request.png_path + "/" +
                          member_picture_name(entry.Pack->Members[static_cast<std::size_t>(entry.Member)].Name, taken);
        const PngExportResult written = write_picture(member, entry.Name, piece);
        if (written.status > 128) return written;
        if (written.status != 0) result.status = written.status;
        if (!written.message.empty()) lines.push_back(written.message);
    }
    for (const std::string& line : lines) result.message += (result.message.empty() ? "" : "\n") + line;
    return result;
}

bool safe_name_byte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

} // namespace

std::string member_picture_name(const std::string& member, std::vector<std::string>& taken)
{
    constexpr std::size_t MostBytes = 200;
    const std::size_t slash = member.find_last_of("/\\");
    std::string name = member.substr(slash == std::string::npos ? 0 : slash + 1, MostBytes);
    for (char& c : name)
        if (!safe_name_byte(c)) c = '_';
    if (name.empty()) name = "member";
    if (name[0] == '.') name[0] = '_'; // no hidden names, and never "." or ".."
    const auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    std::string chosen = name + ".png";
    for (int k = 2; std::find(taken.begin(), taken.end(), lower(chosen)) != taken.end(); ++k)
        chosen = name + "-" + std::to_string(k) + ".png";
    taken.push_back(lower(chosen));
    return chosen;
}

PngExportResult export_png(const PngExport& request)
{
    const SignalsTaken signals;
    if (request.pack) return export_pack(request);
    ArtPiece piece;
    std::string error;
    if (!read_art_file(request.file, piece, error, &StopSignal))
        return {2, "vistrel: cannot show " + quoted(request.file) + ": " + error};
    return write_picture(request, request.file, piece);
}
