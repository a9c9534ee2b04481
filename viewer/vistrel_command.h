// What vistrel is asked to do by its operands: the release viewer in the current
// directory or in a named one, the art view of named files (or, when standard output
// is not a terminal, their text), a PNG or a web page of one file's canvas, or the
// text of named files. Named files are checked before anything is shown, so a bad
// name is refused with one line on standard error (status 2) and the terminal is
// never taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colour_depth.h"
#include "command_line.h"

constexpr std::string_view VistrelOptions[] = {"--png",          "--narrow", "--wide",     "--aspect",
                                               "--max-pixels=", "--text",   "--colours=", "--html",
                                               "--baud=", "--pixels"};

// The largest picture --png draws unless --max-pixels= allows more: 200 million pixels,
// 17,000 rows of 80-column art, written in a few seconds.
constexpr std::int64_t DefaultPictureLimitPixels = 200'000'000;

struct VistrelCommand {
    enum Action { release_viewer, art_view, png_export, text_export, html_export, refuse } action = release_viewer;
    std::string directory;          // release_viewer: where to run it (empty: here)
    std::vector<std::string> files; // art_view, text_export: the files; png_export, html_export: the one file
    std::string png_path;           // png_export: where the picture goes (a pack's: the directory)
    bool pack = false;              // png_export, html_export: the file is an artpack
    int cell_width = 0;             // png_export: 8 (--narrow), 9 (--wide), or 0 as the file asks
    bool crt_aspect = false;        // png_export: rows stretched as on a CRT (--aspect)
    std::int64_t max_pixels = DefaultPictureLimitPixels; // png_export: the largest picture
    std::string html_path;          // html_export: where the page goes (a pack's: the directory)
    std::string start_command;      // art_view: +N, +G, +/TEXT without the '+'
    int baud = 0;                   // art_view: --baud's rate, each file played at it first; 0: none
    bool pixels = false;            // art_view: shown as pixels from the start (--pixels)
    // text_export: the colours --colours gives (plain_text for none); without it, the
    // terminal's own.
    bool colours_given = false;
    bool plain_text = false;
    ColourDepth text_depth = ColourDepth::direct;
    std::string message; // refuse: the line to show
};

// to_terminal: standard output is a terminal (the art view shows there; otherwise the
// files named are written as text). input_terminal: standard input is one (so "-" has
// nothing to read).
VistrelCommand plan_vistrel_command(const CommandLineResult& command_line, bool to_terminal = true,
                                    bool input_terminal = false);
