// view_file and load_file. The file is read as DOS text: pieces of at most 255 bytes,
// a line ending at a carriage return (with a line feed straight after it), the text
// ending at Ctrl-Z. A row is captured when a write leaves the cursor exactly one row
// below the row tracked since the last capture, which is what plain text does and what
// cursor-positioning art does not.
#include "file_viewer.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "ansi_device.h"
#include "byte_source.h"
#include "io_error.h"
#include "key_codes.h"
#include "regular_file.h"

namespace {

constexpr int ViewRows = 24;

// Buffered reading of the text with the input's end where the file ends, at the first
// Ctrl-Z, or after RenderLimitBytes.
struct TextReader {
    ByteSource& source;
    std::array<std::uint8_t, 4096> buffer{};
    int position = 0;
    int filled = 0;
    long taken = 0;
    bool ended = false;

    // The next byte without taking it, or -1 at the input's end.
    int peek()
    {
        if (ended) return -1;
        if (position == filled && !refill()) return -1;
        if (buffer[position] == 26) {
            ended = true;
            return -1;
        }
        return buffer[position];
    }
    void take()
    {
        ++position;
        ++taken;
    }
    bool refill()
    {
        const long room = RenderLimitBytes - taken;
        const auto wanted = static_cast<std::size_t>(room < long(buffer.size()) ? room : long(buffer.size()));
        const long got = wanted == 0 ? 0 : read_source(source, {buffer.data(), wanted});
        if (got < 0) runtime_error_exit(io_error_number(errno, 100));
        position = 0;
        filled = static_cast<int>(got);
        ended = got == 0;
        return !ended;
    }
};

// The current line's next piece: up to 255 bytes, stopping before a carriage return
// or the input's end.
ShortText read_piece(TextReader& reader)
{
    ShortText piece{};
    for (int c = reader.peek(); c >= 0 && c != 13 && !piece.full(); c = reader.peek()) {
        piece.append(static_cast<std::uint8_t>(c));
        reader.take();
    }
    return piece;
}

bool at_line_end(TextReader& reader)
{
    const int c = reader.peek();
    return c < 0 || c == 13;
}

void skip_line_end(TextReader& reader)
{
    if (reader.peek() == 13) reader.take();
    if (reader.peek() == 10) reader.take();
}

bool back_buffer_full() { return FileView.NextRow >= BackBufferRows; }

// Where the cursor stood before a write, to tell how far the write moved it down.
struct RowMark {
    int row = 0;
    std::uint32_t scrolls = 0;
};
RowMark mark_row() { return {cursor_row(), AnsiDevice.ScrollCount}; }
int rows_moved(const RowMark& before)
{
    return cursor_row() - before.row + static_cast<int>(AnsiDevice.ScrollCount - before.scrolls);
}

// The write left the cursor one row below the tracked row: the tracked row is finished
// and goes into the next BackBuffer row (unless every row is taken). With copy false
// only the tracked row follows the cursor.
void track_row(bool copy)
{
    if (cursor_row() != FileView.TrackedRow + 1) return;
    if (copy && !back_buffer_full()) {
        const TextCell* source = &cell_at(1, FileView.TrackedRow);
        std::copy(source, source + ScreenColumns, &FileView.Rows->Cells[FileView.NextRow * ScreenColumns]);
        ++FileView.NextRow;
    }
    FileView.TrackedRow = static_cast<std::int16_t>(cursor_row() > ViewRows ? ViewRows : cursor_row());
}

void obtain_back_buffer()
{
    FileView.Rows.reset(new (std::nothrow) BackBuffer);
    if (!FileView.Rows) runtime_error_exit(203);
    FileView.Rows->Cells.fill(TextCell{0, 0});
}

void scroll_key(std::uint8_t scan)
{
    const int last_top = FileView.NextRow - ViewRows;
    int top = FileView.TopRow;
    switch (scan) {
    case ScanDown:
        if (++top + ViewRows > FileView.NextRow) top = last_top;
        break;
    case ScanUp:
        if (top > 0) --top;
        break;
    case ScanPageUp: // from rows 2 to 24 straight to the top
        if (top > 1) top = top > ViewRows ? top - ViewRows : 0;
        break;
    case ScanPageDown:
        if (top < last_top) top = top < FileView.NextRow - 2 * ViewRows ? top + ViewRows : last_top;
        break;
    case ScanHome: // the blank row 0 on screen row 1, as Up and Page Up reach it
        top = 0;
        break;
    case ScanEnd:
        top = last_top;
        break;
    }
    FileView.TopRow = static_cast<std::int16_t>(top);
}

void redraw_view()
{
    const TextCell* source = &FileView.Rows->Cells[FileView.TopRow * ScreenColumns];
    std::copy(source, source + ViewRows * ScreenColumns, Screen.Page.begin());
}

} // namespace

void load_file(ByteSource& source)
{
    FileView.NextRow = 1;
    FileView.TrackedRow = static_cast<std::int16_t>(cursor_row());
    TextChannel channel{};
    assign_ansi(channel);
    TextReader reader{source};
    rewrite_channel(channel);
    for (;;) {
        const RowMark before_piece = mark_row();
        write_channel(channel, read_piece(reader).view());
        // A piece that wraps once leaves a finished row behind: it is captured too, so
        // that the view holds every row of a line of 80 to 159 characters. A row left
        // by a line feed or a cursor sequence inside the piece is not.
        track_row(rows_moved(before_piece) == 1 && AnsiDevice.RowEnteredByWrap);
        if (back_buffer_full()) break;
        if (!at_line_end(reader)) continue;
        skip_line_end(reader);
        write_line_channel(channel);
        track_row(true);
        if (back_buffer_full() || reader.peek() < 0) break;
    }
    close_channel(channel);
}

void view_text(ByteSource& source)
{
    set_text_background(0);
    set_text_colour(7);
    clear_screen();
    obtain_back_buffer();
    load_file(source);
    FileView.TopRow = static_cast<std::int16_t>(FileView.NextRow - ViewRows);
    do {
        FileView.Key = read_key();
        // q leaves as Escape does, as in a pager; the second byte of an extended key
        // below is never taken for it.
        if (FileView.Key == 'q' || FileView.Key == 'Q') FileView.Key = KeyEscape;
        if (FileView.Key == KeyRepaint) repaint_screen();
        if (FileView.Key == 0) {
            FileView.Key = read_key();
            if (FileView.NextRow > ViewRows) scroll_key(FileView.Key);
        }
        if (FileView.NextRow > ViewRows) redraw_view();
    } while (FileView.Key != KeyEscape);
    FileView.Rows.reset();
}

void view_file(std::string_view file_name)
{
    // Trailing blanks pad the catalogue's names; they are not part of the file name.
    while (!file_name.empty() && file_name.back() == ' ') file_name.remove_suffix(1);
    // Only regular files are opened: a FIFO or a device could block the viewer or never end.
    int error = 0;
    const FileDescriptor file = open_regular_file(file_name, error);
    if (!file.is_open()) {
        // the page is cleared before the error, as when the open fails in the viewer
        set_text_background(0);
        set_text_colour(7);
        clear_screen();
        runtime_error_exit(io_error_number(error, 5));
    }
    ByteSource source = file_source(file.fd);
    view_text(source);
}
