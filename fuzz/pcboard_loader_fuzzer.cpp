// The PCB loader under the art formats' fuzz target (art_format_fuzz.h).
#define ZOL_FUZZ_NAME "FUZZ.PCB"
#include "art_format_fuzz.h"
