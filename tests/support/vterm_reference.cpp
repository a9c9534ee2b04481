/*
 * Builds the two sides of a comparison: the cells libvterm shows for some bytes, and the cells an
 * ArtCanvas holds. Both pass through seen(), so equal looks give equal SeenCells. On the libvterm
 * side, push_line gathers rows as they scroll off during the input, and the final screen is
 * appended below them.
 */
#include "vterm_reference.h"

#include <vterm.h>

#include <vector>

namespace {

// The terminal's default colours are light grey on black, as the page's are.
std::uint32_t rgb_of(VTermScreen* screen, VTermColor colour)
{
    // The defaults are tested first, since conversion would replace them with libvterm's own
    // colours and drop their mark.
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour)) return 0xAAAAAA;
    if (VTERM_COLOR_IS_DEFAULT_BG(&colour)) return 0x000000;
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return static_cast<std::uint32_t>(colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
}

SeenCell seen(int code, std::uint32_t ink, std::uint32_t paper)
{
    // A cell without visible ink keeps only its paper: code 65 in 0xAA0000 on 0xAA0000 becomes
    // {32, 0xAA0000, 0xAA0000}.
    if (code == 0 || code == 32 || code == 255 || ink == paper) return {32, paper, paper};
    return {code, ink, paper};
}

SeenCell seen_vterm_cell(VTermScreen* screen, const VTermScreenCell& cell)
{
    std::uint32_t ink = rgb_of(screen, cell.fg);
    std::uint32_t paper = rgb_of(screen, cell.bg);
    // Swapped after the defaults are resolved, so reversed default text is black on light grey.
    if (cell.attrs.reverse) std::swap(ink, paper);
    return seen(static_cast<int>(cell.chars[0]), ink, paper);
}

struct History {
    VTermScreen* screen = nullptr;
    int columns = 0;
    std::vector<SeenCell> rows;
};

int push_line(int columns, const VTermScreenCell* cells, void* user)
{
    History& history = *static_cast<History*>(user);
    // Each line adds exactly history.columns cells, padded with black blanks, because SeenCanvas
    // finds a cell by row * columns + column.
    for (int column = 0; column < history.columns; ++column)
        history.rows.push_back(column < columns ? seen_vterm_cell(history.screen, cells[column]) : SeenCell{32, 0, 0});
    return 1;
}

} // namespace

SeenCanvas render_with_libvterm(std::string_view bytes, int columns, int rows)
{
    VTerm* vt = vterm_new(rows, columns);
    vterm_set_utf8(vt, 0);
    VTermState* state = vterm_obtain_state(vt);
    VTermScreen* screen = vterm_obtain_screen(vt);
    History history{screen, columns, {}};
    VTermScreenCallbacks callbacks{};
    callbacks.sb_pushline = push_line;
    // libvterm keeps both pointers, so callbacks and history must live until the input is done.
    vterm_screen_set_callbacks(screen, &callbacks, &history);
    vterm_screen_reset(screen, 1);
    // The VGA's 16 colours, in the ANSI order of the terminal's palette.
    constexpr std::uint32_t Vga[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
                                       0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
    for (int index = 0; index < 16; ++index) {
        VTermColor colour;
        vterm_color_rgb(&colour, static_cast<std::uint8_t>(Vga[index] >> 16), static_cast<std::uint8_t>(Vga[index] >> 8),
                        static_cast<std::uint8_t>(Vga[index]));
        vterm_state_set_palette_color(state, index, &colour);
    }
    // Bold moves a foreground of the first eight colours up by 8: bold red, index 1, is shown as
    // index 9, 0xFF5555.
    vterm_state_set_bold_highbright(state, 1);
    // Sent ahead of the bytes, so that their line feeds also return to column one.
    const std::string_view new_line_mode = "\x1b[20h";
    vterm_input_write(vt, new_line_mode.data(), new_line_mode.size());
    vterm_input_write(vt, bytes.data(), bytes.size());

    SeenCanvas seen_cells;
    seen_cells.columns = columns;
    seen_cells.cells = history.rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
            seen_cells.cells.push_back(seen_vterm_cell(screen, cell));
        }
    // The division is exact, as only whole rows were added: 3 scrolled rows and a screen of 25
    // give 2240 / 80 = 28.
    seen_cells.rows = static_cast<int>(seen_cells.cells.size()) / columns;
    vterm_free(vt);
    return seen_cells;
}

// Blank rows at the bottom are kept, as in render_with_libvterm, so the two row counts can differ
// until without_blank_rows has trimmed both.
SeenCanvas seen_by_code(const ArtCanvas& canvas)
{
    SeenCanvas seen_cells;
    seen_cells.columns = canvas.Columns;
    seen_cells.rows = canvas.Rows;
    for (int row = 0; row < canvas.Rows; ++row)
        for (int column = 0; column < canvas.Columns; ++column) {
            const auto [ink, paper] = canvas_cell_colours(canvas, row, column);
            seen_cells.cells.push_back(seen(canvas_cell(canvas, row, column).character, ink, paper));
        }
    return seen_cells;
}
