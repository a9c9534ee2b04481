// The ANSI loader: the interpreter's art dialect on a 25-row page that is always the
// canvas's last 25 rows. Where a terminal would scroll, the canvas grows a row and the
// page moves down onto it, so the rows above stay where they are, final.
#include "art_ansi_loader.h"

#include <algorithm>

#include "art_loader_state.h"

namespace {

void point_page_at_bottom(AnsiArtState& art)
{
    ArtCanvas& canvas = *art.Canvas;
    const std::size_t first = canvas_index(canvas, canvas.Rows - art.Page.Rows, 0);
    art.Page.Cells = canvas.Cells.data() + first;
    art.Page.Rgb = canvas.Rgb.empty() ? nullptr : canvas.Rgb.data() + first;
}

bool grow_canvas(AnsiPage& page, TextCell blank)
{
    AnsiArtState& art = *static_cast<AnsiArtState*>(page.Owner);
    if (add_canvas_rows(*art.Canvas, 1, blank) == 0) {
        page.Stopped = true;
        return false;
    }
    point_page_at_bottom(art);
    return true;
}

void give_canvas_rgb(AnsiPage& page)
{
    AnsiArtState& art = *static_cast<AnsiArtState*>(page.Owner);
    canvas_rgb_plane(*art.Canvas);
    point_page_at_bottom(art);
}

} // namespace

void start_canvas_page(AnsiArtState& art, ArtCanvas& canvas)
{
    art = AnsiArtState{};
    art.Canvas = &canvas;
    add_canvas_rows(canvas, ScreenRows, TextCell{32, 7});
    art.Page.Columns = canvas.Columns;
    art.Page.Rows = ScreenRows;
    art.Page.IceColours = canvas.IceColours;
    art.Page.NewRow = grow_canvas;
    art.Page.GiveRgb = give_canvas_rgb;
    art.Page.Owner = &art;
    point_page_at_bottom(art);
}

void start_ansi_art(ArtLoad& load)
{
    ArtPiece& piece = *load.Piece;
    const int declared = sauce_columns(piece.Sauce);
    const int columns = declared > ScreenColumns && declared <= ArtMaxColumns ? declared : ScreenColumns;
    start_canvas(piece.Canvas, columns, piece.Sauce);
    // Room for the rows the text may make (a row for every 16 bytes, as text has it), so
    // that the canvas seldom moves as it grows; memory not written stays untouched.
    const std::uint64_t rows = std::min<std::uint64_t>(ArtRowCap, ScreenRows + (load.TextEnd - load.Offset) / 16);
    piece.Canvas.Cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    start_canvas_page(load.Loader->Ansi, piece.Canvas);
}

bool take_ansi_art(ArtLoad& load, std::span<const std::uint8_t> chunk)
{
    AnsiArtState& art = load.Loader->Ansi;
    ansi_interpret(ArtDialect, art.Interpreter, art.Page, chunk);
    art.Canvas->IceColours = art.Page.IceColours;
    return !art.Interpreter.Ended && !art.Page.Stopped;
}

int ansi_art_rows_final(const ArtLoad& load)
{
    const AnsiArtState& art = load.Loader->Ansi;
    return art.Canvas->Rows - art.Page.Rows;
}

void finish_ansi_art(ArtLoad& load)
{
    ArtCanvas& canvas = *load.Loader->Ansi.Canvas;
    finish_canvas(canvas, ansi_art_rows_final(load));
}
