/*
 * Scrolls a page by advancing Top and blanking one row, and rotates cells and colours back into
 * slot order on request.
 */
#include "ansi_page.h"

#include <algorithm>

void scroll_page_ring(AnsiPage& page, TextCell blank)
{
    page.Top = page.Top + 1 == page.Rows ? 0 : page.Top + 1;
    // Top has already moved: with 25 rows and Top now 1, row 24 is slot 0, the old top row.
    TextCell* row = page_row(page, page.Rows - 1);
    fill_cells(row, page.Columns, blank);
    if (page.Rgb != nullptr) std::fill(page_rgb_row(page, page.Rows - 1), page_rgb_row(page, page.Rows - 1) + page.Columns, CellRgb{});
}

void straighten_page_ring(AnsiPage& page)
{
    if (page.Top == 0) return;
    const std::ptrdiff_t top = static_cast<std::ptrdiff_t>(page.Top) * page.Columns;
    const std::ptrdiff_t cells = static_cast<std::ptrdiff_t>(page.Rows) * page.Columns;
    std::rotate(page.Cells, page.Cells + top, page.Cells + cells);
    // Turned by the same amount, so each colour stays with its cell.
    if (page.Rgb != nullptr) std::rotate(page.Rgb, page.Rgb + top, page.Rgb + cells);
    page.Top = 0;
}
