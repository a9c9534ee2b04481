// A canvas as one self-contained web page (vistrel --html), to put a piece on a site:
// the text in a pre element, set in the IBM VGA face of the PC's text mode (embedded
// as a web font, with its licence notice), 9 or 8 pixel cells as the PNG draws them,
// colours as classes, blink as a CSS animation (off for readers who ask for less
// motion) unless iCE colours make bit 7 a bright background.
#pragma once

#include <string>

#include "art_canvas.h"

// The page of a piece; its title from the SAUCE record, else the name. Cells are 9
// pixels wide, or 8 where the file's SAUCE record asks for 8-pixel letters.
std::string art_html_page(const ArtPiece& piece, const std::string& name);

// Writes the page of the file (a name, or "-" for standard input) to page_path, under
// a temporary name first and moved into place when whole: the exit status (0; 1 when
// the page cannot be written; 2 when the file cannot be read) and the line for
// standard error, if any.
struct HtmlExportResult {
    int status = 0;
    std::string message;
};
HtmlExportResult export_art_html(const std::string& file, const std::string& page_path);
