#include "intro.h"

#include "text_screen.h"

namespace {

constexpr int VersionColumn = 30;
constexpr int VersionRow = 12;
constexpr int CreditColumn = 15;
constexpr int CreditRow = 15; // the middle row of the closed lower bar
constexpr int FrameWaitMs = 100;
constexpr int OpeningHoldMs = 2000;
constexpr int ClosingHoldMs = 3000;

void write_repeated(std::uint8_t character, int count)
{
    for (int i = 0; i < count; ++i) write_text(character);
}

void throw_away_keys()
{
    while (key_waiting()) read_key();
}

void write_version_text(int column, int row, std::string_view text)
{
    set_text_colour(Colour::Blue);
    set_text_background(Colour::LightGrey);
    goto_cell(column, row);
    write_text(text);
}

// Frame j: the bars j rows apart from the middle, the first 2j lines between them. In
// frame 0 the bars touch and the version texts stand on their grey middle rows.
void intro_frame(int j, bool closing)
{
    set_text_background(Colour::Black);
    clear_screen();
    draw_bar(11 - j);
    draw_bar(14 + j);
    if (j == 0 && !closing) {
        write_version_text(VersionColumn, VersionRow, OpeningVersionLine);
        wait_ms(OpeningHoldMs);
        throw_away_keys();
    } else if (j == 0) {
        write_version_text(VersionColumn, VersionRow, ClosingVersionLine);
        write_version_text(CreditColumn, CreditRow, CreditLine);
        wait_ms(ClosingHoldMs);
        throw_away_keys();
    }
    goto_cell(1, 14 - j);
    set_text_colour(Colour::Red);
    for (int line = 0; line < 2 * j; ++line) write_line(IntroLines[line]);
    wait_ms(FrameWaitMs);
}

} // namespace

void draw_bar(int row)
{
    goto_cell(1, row);
    // 240 characters wrap from column 80 to the next row: three full rows
    set_text_colour(Colour::White);
    write_repeated(220, ScreenColumns);
    set_text_colour(Colour::LightGrey);
    set_text_background(Colour::LightGrey);
    write_repeated(219, ScreenColumns);
    set_text_background(Colour::Black);
    set_text_colour(Colour::DarkGrey);
    write_repeated(223, ScreenColumns);
}

void show_intro()
{
    for (int j = 0; j <= 4; ++j) intro_frame(j, false);
    read_key(); // any key, Escape included, only goes on
    for (int j = 4; j >= 0; --j) intro_frame(j, true);
    set_text_colour(Colour::Black);
    set_text_background(Colour::Black);
    clear_screen();
}
