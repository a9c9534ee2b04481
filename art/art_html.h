// A canvas as one self-contained web page (vistrel --html), to put a piece on a site:
// the text in a pre element, set in the IBM VGA face of the PC's text mode (embedded
// as a web font, with its licence notice), 9 or 8 pixel cells as the PNG draws them,
// colours as classes, blink as a CSS animation (off for readers who ask for less
// motion) unless iCE colours make bit 7 a bright background. The page's title is the
// SAUCE record's, else the file's name; cells are 9 pixels wide, or 8 where the
// record asks for 8-pixel letters.
#pragma once

#include <string>

#include "art_exports.h"

// Writes the page of the file (a name, or "-" for standard input) to page_path, under
// a temporary name first and moved into place when whole; an artpack's members each
// as a page into the directory page_path (art_exports.h). The exit status (0; 1 when
// a page cannot be written; 2 when the file cannot be read; 128 + N when signal N
// ended it, no page left unfinished) and the lines for standard error, if any.
ExportResult export_art_html(const std::string& file, const std::string& page_path, bool pack);
