// What vistrel is asked to do by its operands: the release viewer in the current
// directory or in a named one, the art view of named files, or a PNG of one file's
// canvas. Named files are checked before anything is shown, so a bad name is refused
// with one line on standard error (status 2) and the terminal is never taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"

constexpr std::string_view VistrelOptions[] = {"--png", "--narrow", "--max-pixels=", "--pixels"};

// The largest picture --png draws unless --max-pixels= allows more: 200 million pixels,
// 17,000 rows of 80-column art, written in a few seconds.
constexpr std::int64_t DefaultPictureLimitPixels = 200'000'000;

struct VistrelCommand {
    enum Action { release_viewer, art_view, png_export, refuse } action = release_viewer;
    std::string directory;          // release_viewer: where to run it (empty: here)
    std::vector<std::string> files; // art_view: the files; png_export: the one file
    bool pixels = false;            // art_view: shown as pixels from the start
    std::string png_path;           // png_export: where the picture goes (a pack's: the directory)
    bool pack = false;              // png_export: the file is an artpack
    int cell_width = 9;             // png_export: 9 or, with --narrow, 8 pixels
    std::int64_t max_pixels = DefaultPictureLimitPixels; // png_export: the largest picture
    std::string message;            // refuse: the line to show
};

VistrelCommand plan_vistrel_command(const CommandLineResult& command_line);
