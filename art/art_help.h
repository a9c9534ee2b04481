// The art view's help page: every key of the key table with what it does, laid out as
// a canvas of its own, which the view shows in place of the file (scrolled and
// searched the same way) until q.
#pragma once

#include "art_canvas.h"

void build_help_page(ArtCanvas& canvas);
