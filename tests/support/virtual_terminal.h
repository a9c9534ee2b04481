// libvterm, a real terminal emulator, as the tests' terminal: bytes written to it, and
// what its screen then shows cell by cell (glyphs, colours as 24-bit values or palette
// indexes, attributes, the cursor, which cells a write changed).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vterm.h>

#include "cp437.h"
#include "text_screen.h"

// Wraps one libvterm instance: write() feeds it bytes, static callbacks collect damage, bells and
// cursor visibility in the object, and the query methods read the screen as it then stands. Column
// and row arguments count from 1, while libvterm counts from 0 and puts the row first in VTermPos.
class VirtualTerminal {
public:
    explicit VirtualTerminal(int columns = ScreenColumns, int rows = ScreenRows)
        : columns_(columns), vt_(vterm_new(rows, columns)), screen_(vterm_obtain_screen(vt_))
    {
        vterm_set_utf8(vt_, 1);
        // Static because libvterm keeps the pointer, not a copy. With no moverect callback, a
        // scroll is reported as damage to the cells it moved.
        static const VTermScreenCallbacks callbacks = {
            .damage = on_damage,
            .moverect = nullptr,
            .movecursor = nullptr,
            .settermprop = on_property,
            .bell = on_bell,
            .resize = nullptr,
            .sb_pushline = nullptr,
            .sb_popline = nullptr,
        };
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_CELL);
        vterm_screen_reset(screen_, 1);
        // The reset itself damages the screen, which must not count as a write's doing.
        damaged.clear();
    }
    ~VirtualTerminal() { vterm_free(vt_); }
    // libvterm holds this object's address for the callbacks and the destructor frees the handle,
    // so a copy could share neither.
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void write(const std::string& bytes)
    {
        damaged.clear();
        vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }

    VTermScreenCell cell(int column, int row) const
    {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        // Conversion also drops the mark of a default colour, which is why indexed() and
        // default_background() read their cell unconverted.
        vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
        vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
        return cell;
    }

    // The palette indexes of a cell (-1 for a 24-bit or default colour) and its bold.
    struct Indexed {
        int foreground = -1;
        int background = -1;
        bool bold = false;
        bool blink = false;
    };
    Indexed indexed(int column, int row) const
    {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        const auto index = [](const VTermColor& colour) {
            return VTERM_COLOR_IS_INDEXED(&colour) ? int{colour.indexed.idx} : -1;
        };
        return Indexed{index(cell.fg), index(cell.bg), cell.attrs.bold != 0, cell.attrs.blink != 0};
    }

    std::string row_text(int row, int columns) const
    {
        std::string text;
        for (int column = 1; column <= columns; ++column) {
            // An empty cell has code 0 and becomes a space; combining characters after the first
            // code point are left out.
            const std::uint32_t c = cell(column, row).chars[0];
            append_utf8(text, c == 0 ? U' ' : static_cast<char32_t>(c));
        }
        return text;
    }

    // Counts from 0, unlike the arguments of cell(): at the top left corner it is {0, 0}, where
    // the cell is cell(1, 1).
    VTermPos cursor() const
    {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

    // A cell showing the terminal's own background, as a cleared one does.
    bool default_background(int column, int row) const
    {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        return VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) && (cell.chars[0] == 0 || cell.chars[0] == ' ');
    }

    std::set<int> damaged; // cell indexes (row - 1) * columns + column - 1 written by the last write
    bool cursor_visible = true;
    // Adds up over the terminal's whole life; write() does not clear it.
    int bells = 0;

private:
    static int on_damage(VTermRect rect, void* user)
    {
        auto* self = static_cast<VirtualTerminal*>(user);
        // The rectangle's ends are exclusive. In 80 columns, the cell at row 2, column 5 arrives
        // as row 1, col 4 and is stored as 1 * 80 + 4 = 84.
        for (int row = rect.start_row; row < rect.end_row; ++row)
            for (int col = rect.start_col; col < rect.end_col; ++col) self->damaged.insert(row * self->columns_ + col);
        return 1;
    }
    static int on_property(VTermProp prop, VTermValue* value, void* user)
    {
        if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VirtualTerminal*>(user)->cursor_visible = value->boolean;
        return 1;
    }
    static int on_bell(void* user)
    {
        ++static_cast<VirtualTerminal*>(user)->bells;
        return 1;
    }

    int columns_;
    // Must stay declared before screen_, whose initializer reads it.
    VTerm* vt_;
    VTermScreen* screen_;
};

// The colour must already be RGB, as cell() leaves it; 170, 85, 0 gives 0xAA5500.
inline std::uint32_t rgb_of(const VTermColor& colour)
{
    return static_cast<std::uint32_t>(colour.rgb.red) << 16 | static_cast<std::uint32_t>(colour.rgb.green) << 8 |
           colour.rgb.blue;
}
