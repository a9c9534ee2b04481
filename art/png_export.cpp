#include "png_export.h"

#include <csignal>
#include <iterator>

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

} // namespace

PngExportResult export_png(const PngExport& request)
{
    const SignalsTaken signals;
    ArtPiece piece;
    std::string error;
    if (!read_art_file(request.file, piece, error, &StopSignal))
        return {2, "vistrel: cannot show " + quoted(request.file) + ": " + error};
    const ArtCanvas& canvas = piece.Canvas;
    const std::int64_t width = std::int64_t{canvas.Columns} * request.cell_width;
    const std::int64_t height = std::int64_t{canvas.Rows} * VgaCellHeight;
    if (width * height > request.max_pixels)
        return {1, "vistrel: the picture of " + quoted(request.file) + " would be " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels (" + std::to_string(width * height) +
                       "), more than the limit of " + std::to_string(request.max_pixels) +
                       "; --max-pixels=N allows more"};
    if (StopSignal == 0 && write_art_png(canvas, request.png_path, request.cell_width, error, &StopSignal)) return {};
    if (StopSignal != 0) return {128 + StopSignal, {}};
    return {1, "vistrel: " + printable_argument(error)};
}
