// vistrel --png: one file's canvas written as a picture, without taking the screen;
// an artpack's members each as a picture of their own in a directory, named after the
// member (its last part, bytes other than letters, digits, '.', '-' and '_' made '_',
// never starting with a dot, ".png" added, "-2", "-3" where names meet), so that no
// member name can lead a picture outside the directory. Members not shown are named on
// standard error with the reason.
// A picture larger than the pixel limit is refused before anything is drawn, and a
// signal that ends the program stops the picture between bands of rows, leaving no
// file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngExport {
    std::string file;     // the art
    std::string png_path; // the picture; for an artpack, the directory its pictures go to
    int cell_width = 0;      // 8 or 9 pixels, or 0 as the file asks
    std::int64_t max_pixels = 0;
    bool pack = false;       // the file is an artpack: a picture of each member into png_path
    bool crt_aspect = false; // rows stretched as on a CRT, whatever the file asks
};

// The exit status and the line for standard error (empty for none): 0 with the
// picture written; 2 when the file cannot be shown; 1 when the picture is over the
// limit or cannot be written; 128 + N after signal N asked the program to end.
struct PngExportResult {
    int status = 0;
    std::string message;
};

PngExportResult export_png(const PngExport& request);

// The picture's name for a pack member, unique among those `taken` (which it joins).
std::string member_picture_name(const std::string& member, std::vector<std::string>& taken);
