// The art view's canvas as a PNG picture in the VGA text look, as art archives show
// pieces: every row of the canvas, in the canvas's palette and 24-bit colours, its own
// font or the face its SAUCE record names (the VGA's for one we do not have), 9 or 8
// pixel cells as the record asks (the face's own otherwise), iCE colours when it asks
// for them, and rows stretched as a CRT stretched them when it asks for that.
#pragma once

#include <csignal>
#include <string>

#include "art_canvas.h"
#include "png_file.h"

// What the command line asks of the picture, over what the file asks.
struct ArtPictureLook {
    int cell_width = 0;      // 8 or 9 pixels; 0 as the file asks
    bool crt_aspect = false; // rows stretched to a CRT's 4:3 frame, whatever the file asks
};

// The picture of the canvas (its cells stay the canvas's, so it must outlive it).
TextPicture art_picture(const ArtCanvas& canvas, const ArtPictureLook& asked);
// A stop flag that a signal sets ends the picture unwritten (see write_text_png).
bool write_art_png(const ArtCanvas& canvas, const std::string& path, const ArtPictureLook& asked, std::string& error,
                   const volatile std::sig_atomic_t* stop = nullptr);
