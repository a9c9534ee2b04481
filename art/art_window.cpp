#include "art_window.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "art_input.h"
#include "art_screen.h"
#include "command_line.h"
#include "sauce_info.h"
#include "text_screen.h"

namespace {

// How often a long read shows how far it has come.
constexpr std::uint32_t ProgressIntervalMs = 100;

void show_progress()
{
    // Standard input coming in has no end to measure by.
    const std::string so_far =
        ArtView.Arriving
            ? std::string("so far")
            : std::to_string(ArtView.Load.Offset * 100 / std::max<std::uint64_t>(ArtView.Load.TextEnd, 1)) + "%";
    ArtView.Message = "reading: " + std::to_string(shown_canvas_rows()) + " rows, " + so_far + " (a key stops)";
    draw_art_view();
}

// How long the reading of standard input waits for more bytes between looks at the
// keys, when it has drawn all that came.
constexpr int ArrivalWaitMs = 10;

std::span<const std::uint8_t> arrived_bytes()
{
    const std::string& bytes = ArtInput.StandardInput;
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Standard input's first bytes (a chunk, or all of a short input) and a load on them
// that reads on as more come.
void open_standard_input()
{
    while (ArtInput.StandardInput.size() < ArtChunkBytes && read_standard_input(-1)) {
    }
    if (ArtInput.StandardInputEnded) {
        open_art_bytes(arrived_bytes(), StandardInputOperand, ArtView.Piece, ArtView.Load);
        return;
    }
    open_arriving_art_bytes(arrived_bytes(), StandardInputOperand, ArtView.Piece, ArtView.Load);
    ArtView.Arriving = true;
}

// The bytes that have come on standard input since (waiting a moment for some): the
// load reads on into them. At their end, a SAUCE record found there shapes the canvas
// (its width, iCE colours...), which is then read again from the start.
void take_what_arrived()
{
    const bool more = read_standard_input(ArrivalWaitMs);
    if (more) {
        more_art_bytes(ArtView.Load, arrived_bytes(), false);
        return;
    }
    ArtView.Arriving = false;
    if (read_sauce_info(sized_memory_source(arrived_bytes())).Present) {
        const int top = ArtView.TopRow;
        const int left = ArtView.LeftColumn;
        open_art_bytes(arrived_bytes(), StandardInputOperand, ArtView.Piece, ArtView.Load);
        need_art_rows(top + view_rows());
        ArtView.TopRow = top;
        ArtView.LeftColumn = left;
        return;
    }
    more_art_bytes(ArtView.Load, arrived_bytes(), true);
}

} // namespace

int view_rows() { return screen_rows() - 1; }
int view_columns() { return screen_columns(); }
int last_top() { return std::max(0, shown_canvas_rows() - view_rows()); }
int last_left() { return std::max(0, ArtView.Piece.Canvas.Columns - view_columns()); }

void scroll_to(int top, int left)
{
    need_art_rows(top + view_rows());
    ArtView.TopRow = std::clamp(top, 0, last_top());
    ArtView.LeftColumn = std::clamp(left, 0, last_left());
}

void stop_art_load()
{
    if (!ArtView.Loading) return;
    finish_art_load(ArtView.Load);
    ArtView.Loading = false;
}

bool load_more_art()
{
    if (!ArtView.Loading) return false;
    if (ArtView.Arriving && ArtView.Load.Offset >= ArtView.Load.TextEnd) {
        take_what_arrived();
        return ArtView.Loading;
    }
    if (!load_art_chunk(ArtView.Load)) stop_art_load();
    return ArtView.Loading;
}

void need_art_rows(int rows)
{
    if (!ArtView.Loading || shown_canvas_rows() >= rows) return;
    std::uint32_t shown_at = console().now_ms();
    while (ArtView.Loading && shown_canvas_rows() < rows) {
        if (!load_more_art()) break;
        if (console().now_ms() - shown_at < ProgressIntervalMs) continue;
        // A long read: how far it has come, and a key ends the wait.
        show_progress();
        if (key_waiting()) break;
        shown_at = console().now_ms();
    }
    if (ArtView.Message.starts_with("reading: ")) ArtView.Message.clear();
}

void need_all_art_rows() { need_art_rows(INT_MAX); }

void open_art_file(int index)
{
    stop_art_load();
    ArtView.FileIndex = index;
    ArtView.ReadError.clear();
    ArtView.TopRow = ArtView.LeftColumn = 0;
    ArtView.InfoShown = false;
    ArtView.Search.MatchRow = -1;
    const auto at = static_cast<std::size_t>(index);
    const std::string& name = ArtView.Files[at];
    const ArtEntry* entry = at < ArtView.Entries.size() ? &ArtView.Entries[at] : nullptr;
    if (entry != nullptr && (entry->Pack != nullptr || !entry->Refusal.empty())) {
        // A pack's member is in memory already, whole; or the entry says why not.
        load_art_entry(*entry, ArtView.Piece, ArtView.ReadError);
        return;
    }
    ArtView.Arriving = false;
    ArtView.FirstWindowShown = false;
    if (name == StandardInputOperand && !ArtInput.StandardInputEnded) {
        open_standard_input(); // read as it comes
    } else if (name == StandardInputOperand) {
        open_art_bytes(arrived_bytes(), name, ArtView.Piece, ArtView.Load); // again, from what came
    } else if (!open_art_load(name, ArtView.Piece, ArtView.Load, ArtView.ReadError)) {
        ArtView.Piece = ArtPiece{};
        read_art_bytes({}, ArtView.Piece);
        return;
    }
    ArtView.Loading = true;
    need_art_rows(view_rows() + 1);
}
