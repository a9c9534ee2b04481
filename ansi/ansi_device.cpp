// The release viewer's device: the interpreter's 1995 dialect on the text screen's
// page, cursor and attribute, taken for the length of each write and given back.
#include "ansi_device.h"

#include <cassert>

namespace {

// The page scrolls: its rows are a ring, the new bottom row blank in the attribute.
bool scroll_screen_page(AnsiPage& page, TextCell blank)
{
    scroll_page_ring(page, blank);
    ++AnsiDevice.ScrollCount;
    return true;
}

// The page, the cursor and the attribute as the text screen keeps them.
void give_back(AnsiPage& page)
{
    straighten_page_ring(page);
    Screen.CursorColumn = page.Column0 + 1;
    Screen.CursorRow = page.Row0 + 1;
    Screen.CurrentAttribute = AnsiDevice.Attribute;
    if (page.Cleared) Screen.PageCleared = true;
}

// A bell holds everything for a tenth of a second (the page is shown meanwhile, so it
// is given back first). Bells that follow one another with less than that between them
// sound once: binary data holds a bell in every 256 bytes or so, and would otherwise
// keep the viewer beeping for minutes.
void ring_bell(AnsiPage& page)
{
    constexpr std::uint32_t Tone_ms = 100;
    if (AnsiDevice.BellRung && console().now_ms() - AnsiDevice.BellEnded_ms < Tone_ms) return;
    give_back(page);
    tone_on(440);
    wait_ms(Tone_ms);
    tone_off();
    AnsiDevice.BellRung = true;
    AnsiDevice.BellEnded_ms = console().now_ms();
}

AnsiPage screen_page()
{
    AnsiPage page;
    page.Cells = Screen.Page.data();
    page.Columns = ScreenColumns;
    page.Rows = ScreenRows;
    page.Column0 = Screen.CursorColumn - 1;
    page.Row0 = Screen.CursorRow - 1;
    page.NewRow = scroll_screen_page;
    page.Bell = ring_bell;
    AnsiDevice.Attribute = Screen.CurrentAttribute;
    AnsiDevice.NormalAttribute = Screen.NormalAttribute;
    return page;
}

} // namespace

void start_ansi_device()
{
    // No display here needs the snow check of old colour adapters: the page is ordinary
    // memory that the console copies to the display itself, so cells are stored at once.
    AnsiDevice = AnsiTextDevice{};
}

void assign_ansi(TextChannel& channel)
{
    channel = TextChannel{};
    channel.Bound = true;
}

void rewrite_channel(TextChannel& channel)
{
    assert(channel.Bound);
    channel.Open = true;
}

void write_channel(TextChannel& channel, std::string_view text)
{
    assert(channel.Open);
    if (!channel.Open) return;
    ansi_write(text);
}

void write_line_channel(TextChannel& channel, std::string_view text)
{
    assert(channel.Open);
    if (!channel.Open) return;
    ansi_write(text);
    ansi_write("\r\n");
}

void close_channel(TextChannel& channel) { channel.Open = false; }

void ansi_write_char(std::uint8_t c)
{
    AnsiPage page = screen_page();
    ansi_interpret_byte(ReleaseDialect, AnsiDevice, page, c);
    give_back(page);
}

void ansi_write(std::string_view bytes)
{
    AnsiPage page = screen_page();
    ansi_interpret(ReleaseDialect, AnsiDevice, page, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    give_back(page);
}
