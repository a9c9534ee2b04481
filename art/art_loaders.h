// The loader of each art format, in one table walked by the load (art_load.h).
#pragma once

#include <span>

#include "art_formats.h"

struct ArtLoad;

// What loads a format: start sets up the canvas (its width from the record), take
// interprets the next chunk of the text (false: nothing more is wanted, the text has
// ended or the canvas is cut), rows_final says how many rows no later byte can change,
// and finish settles the canvas.
struct ArtLoader {
    ArtFormat format;
    void (*start)(ArtLoad& load);
    bool (*take)(ArtLoad& load, std::span<const std::uint8_t> chunk);
    int (*rows_final)(const ArtLoad& load);
    void (*finish)(ArtLoad& load);
};

const ArtLoader& art_loader(ArtFormat format);
