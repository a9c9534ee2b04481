// What the exports that write files (vistrel --png, --html) share: their result, the
// signals that stop them, the check that an output never takes the place of an input
// or of a file with other names, and an artpack's members each written as a file of
// its own into a directory, named after the member (its last part, bytes other than
// letters, digits, '.', '-' and '_' made '_', never starting with a dot, the output's
// extension added, "-2", "-3" where names meet), so no member leads outside it.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "art_entries.h"

// An export's exit status and the lines for standard error (empty for none).
struct ExportResult {
    int status = 0;
    std::string message;
};

// The signal that asked the program to end while an export is under way, 0 for none.
inline volatile std::sig_atomic_t ExportStopSignal = 0;

// While one lives, the signals that end a program (the real-time ones too) set
// ExportStopSignal, so that the writer stops at its next step and removes its
// unfinished file; the crash signals remove the file first and then take their
// previous course. The previous actions are back when it goes.
struct ExportSignals {
    ExportSignals();
    ~ExportSignals();
    ExportSignals(const ExportSignals&) = delete;
    ExportSignals& operator=(const ExportSignals&) = delete;
};

// Empty when an output may take the name: a new name, or a file that is none of the
// inputs (by the same name, a link or a hard link) and has no other name that a
// replacing output would leave holding the old file; otherwise why not.
std::string output_problem(const std::string& output, const std::vector<std::string>& inputs);

// The output's name for a pack member, with the extension (".png"), unique among those
// `taken` (which it joins), whatever the case of the letters.
std::string member_output_name(const std::string& member, std::string_view extension, std::vector<std::string>& taken);

// The line that names an entry not exported and why: "vistrel: 'P.ZIP:M' not drawn: ...".
std::string entry_refusal_line(const ArtEntry& entry, std::string_view not_done, std::string_view reason);

// Writes the piece of one member to path: a status and lines as the export gives them.
using MemberWriter = std::function<ExportResult(const ArtEntry& entry, const ArtPiece& piece, const std::string& path)>;

// Writes every member of the pack into the directory, each by write_member at its
// name with the extension: the members not shown, the names refused (output_problem)
// and the pack's own trouble are named a line each ("not <done>"), the others go on.
// The status is 2 when the pack cannot be read, 128 + N when signal N stopped it,
// else the last failing member's.
ExportResult export_pack_members(const std::string& pack, const std::string& directory, std::string_view extension,
                                 std::string_view not_done, const MemberWriter& write_member);
