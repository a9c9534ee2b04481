// The file viewer: renders one release file through the ANSI text device, copies each
// row that a line end completes into the BackBuffer, then scrolls a 24-row view of
// those rows until Escape.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "byte_source.h"
#include "text_screen.h"

constexpr int BackBufferRows = 400;

// 400 rows of 80 cells, every byte 0 when obtained; row 0 is never captured into.
struct BackBuffer {
    std::array<TextCell, BackBufferRows * ScreenColumns> Cells;
};

// Input rendered per file at most. Real release files are far smaller; a huge file
// whose rows are never captured (binary data, one endless line) stops here instead
// of keeping the viewer busy for minutes.
constexpr long RenderLimitBytes = 4L << 20;

struct FileViewerState {
    std::unique_ptr<BackBuffer> Rows; // held only while a file is viewed
    std::int16_t NextRow = 0;         // the row the next captured line goes into
    std::int16_t TrackedRow = 0;      // screen row after the last capture, at most 24
    std::int16_t TopRow = 0;          // the row shown on screen row 1
    std::uint8_t Key = 0;
};

inline FileViewerState FileView{};

// Shows the file (its name, padded with blanks or not) until Escape.
void view_file(std::string_view file_name);
// Shows the text the source gives until Escape: what view_file does once the file is open.
void view_text(ByteSource& source);
// Renders the text the source gives through the device and fills FileView.Rows.
void load_file(ByteSource& source);
