// vistrel --png: one file's canvas written as a picture, without taking the screen;
// an artpack's members each as a picture of their own in a directory (art_exports.h:
// the names, the members not shown named on standard error with the reason).
// A picture larger than the pixel limit is refused before anything is drawn, and a
// signal that ends the program stops the picture between bands of rows, leaving no
// file behind.
#pragma once

#include <cstdint>
#include <string>

#include "art_exports.h"

struct PngExport {
    std::string file;     // the art
    std::string png_path; // the picture; for an artpack, the directory its pictures go to
    int cell_width = 0;   // 8 or 9 pixels, or 0 as the file asks
    std::int64_t max_pixels = 0;
    bool pack = false;       // the file is an artpack: a picture of each member into png_path
    bool crt_aspect = false; // rows stretched as on a CRT, whatever the file asks
};

// The exit status and the lines for standard error: 0 with the picture written; 2
// when the file cannot be shown; 1 when the picture is over the limit or cannot be
// written; 128 + N after signal N asked the program to end.
ExportResult export_png(const PngExport& request);
