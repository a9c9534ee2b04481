// vistrel --png: one file's canvas written as a picture, without taking the screen.
// A picture larger than the pixel limit is refused before anything is drawn, and a
// signal that ends the program stops the picture between bands of rows, leaving no
// file behind.
#pragma once

#include <cstdint>
#include <string>

struct PngExport {
    std::string file;     // the art
    std::string png_path; // the picture
    int cell_width = 9;
    std::int64_t max_pixels = 0;
};

// The exit status and the line for standard error (empty for none): 0 with the
// picture written; 2 when the file cannot be shown; 1 when the picture is over the
// limit or cannot be written; 128 + N after signal N asked the program to end.
struct PngExportResult {
    int status = 0;
    std::string message;
};

PngExportResult export_png(const PngExport& request);
