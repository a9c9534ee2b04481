// A canvas as text for another terminal or a file (vistrel --text): one line of UTF-8
// per canvas row, each glyph its code page 437 character, colours as SGR sequences at
// a chosen depth (or none, for plain text), trailing blank cells left off and the
// attributes reset at each line's end, so that cat, less -R and converters to web
// pages show every line on its own. A canvas with nothing to show writes no line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "art_canvas.h"
#include "art_exports.h"
#include "colour_depth.h"
#include "terminal_pen.h"

struct TextColours {
    bool plain = false; // no colour at all
    ColourDepth depth = ColourDepth::direct;
};

// How a canvas's attributes are written: the pen of each at the depth, iCE colours as
// the canvas has them.
struct TextPens {
    TextColours colours;
    std::array<Pen, 256> pens{};
};
TextPens text_pens(const ArtCanvas& canvas, const TextColours& colours);

// Appends the row's line, ending in "\n".
void append_text_row(const ArtCanvas& canvas, int row, const TextPens& pens, std::string& out);

// Writes each file's canvas to output_fd, one after the other, an artpack's members
// in the pack's order (those not shown named with the reason): the exit status (0, 1
// when the output fails, 2 when a file cannot be read) and the lines for standard
// error, if any.
ExportResult export_art_text(const std::vector<std::string>& files, const TextColours& colours, int output_fd);
