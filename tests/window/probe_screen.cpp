#include "probe_screen.h"

#include "palette_fade.h"
#include "text_screen.h"

namespace {

// Glyph g stands at row 1 + g / 16, from column 1 + (g % 16) x 5: twice in a colour
// of its own (so that the ninth column shows between two line glyphs), then once
// blinking, then two blanks.
void draw_glyph_table()
{
    for (int glyph = 0; glyph < 256; ++glyph) {
        const int row = 1 + glyph / 16;
        const int column = 1 + (glyph % 16) * 5;
        const auto attribute = static_cast<std::uint8_t>((glyph % 16) | ((glyph / 16) % 8) << 4);
        const auto character = static_cast<std::uint8_t>(glyph);
        cell_at(column, row) = TextCell{character, attribute};
        cell_at(column + 1, row) = TextCell{character, attribute};
        cell_at(column + 2, row) = TextCell{character, static_cast<std::uint8_t>(attribute | 0x80)};
    }
}

} // namespace

void run_probe_screen(void (*on_key)(std::uint8_t key))
{
    Palette saved{};
    read_palette(saved);
    clear_screen();
    draw_glyph_table();
    goto_cell(1, 18);
    set_text_colour(14);
    write_text("window probe: f b r q");
    goto_cell(10, 20);
    set_cursor_visible(true);
    for (;;) {
        const std::uint8_t key = read_key();
        if (on_key != nullptr) on_key(key);
        if (key == 'f') write_dac_block(fade_step(saved, 10, 20, true));
        if (key == 'b') write_dac_block(fade_step(saved, 20, 20, true));
        if (key == 'r') write_dac_block(saved);
        if (key == 'q') return;
    }
}
