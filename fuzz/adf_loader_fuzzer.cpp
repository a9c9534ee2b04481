// The ADF loader under the art formats' fuzz target (art_format_fuzz.h).
#define ZOL_FUZZ_NAME "FUZZ.ADF"
#include "art_format_fuzz.h"
