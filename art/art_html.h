// A canvas as one self-contained web page (vistrel --html), to put a piece on a site:
// the text in a pre element, set in the IBM VGA face of the PC's text mode (embedded
// as a web font, with its licence notice), 9 or 8 pixel cells as the PNG draws them,
// colours as classes, blink as a CSS animation (off for readers who ask for less
// motion) unless iCE colours make bit 7 a bright background.
#pragma once

#include <string>

#include "art_canvas.h"

// The page of a piece; its title from the SAUCE record, else the name.
std::string art_html_page(const ArtPiece& piece, const std::string& name, int cell_width = 9);
