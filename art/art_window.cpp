#include "art_window.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "art_input.h"
#include "art_screen.h"
#include "command_line.h"
#include "text_screen.h"

namespace {

// How often a long read shows how far it has come.
constexpr std::uint32_t ProgressIntervalMs = 100;

void show_progress()
{
    ArtView.Message = "reading: " + std::to_string(shown_canvas_rows()) + " rows, " +
                      std::to_string(ArtView.Load.Offset * 100 / std::max<std::uint64_t>(ArtView.Load.TextEnd, 1)) +
                      "% (a key stops)";
    draw_art_view();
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
    if (name == StandardInputOperand) {
        // Read whole first (a pipe cannot be read twice), then interpreted as a file is.
        const std::string& bytes = standard_input_bytes();
        open_art_bytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name, ArtView.Piece,
                       ArtView.Load);
    } else if (!open_art_load(name, ArtView.Piece, ArtView.Load, ArtView.ReadError)) {
        ArtView.Piece = ArtPiece{};
        read_art_bytes({}, ArtView.Piece);
        return;
    }
    ArtView.Loading = true;
    need_art_rows(view_rows() + 1);
}
