// Loading a module into a libxmp context and making it play as the arguments ask.
// Every way a file can fail to be a module maps onto the player's status: only
// regular files are opened (a FIFO or device named like a module would block or never
// end), and a failed allocation is told apart from a file that is not a module.
#pragma once

#include <xmp.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "mod_player.h"

// Files larger than this are not taken for modules: a four-channel MOD with 31
// full-length samples stays under 5 MB, and the largest of libxmp's other formats
// are a fraction of it.
constexpr long LargestModuleBytes = 64L * 1024 * 1024;

// End mode 4: after the last position of the order list, start again at the first.
constexpr int EndModeLoop = 4;

// Loads the named file of the current directory; when no file has exactly that name,
// the first one (by name) whose name differs only in letter case, as on DOS.
ModStatus load_module_file(xmp_context context, std::string_view file_name);
ModStatus load_module_bytes(xmp_context context, std::span<const std::uint8_t> bytes);
// The status for a failed libxmp load: out of memory (errno ENOMEM) or not a module.
ModStatus status_of_load_error(int xmp_result, int error_number);
// Makes the loaded module play as the arguments ask: end mode 4 loops to the first
// position, slide switch 1 takes the volume-slide effects out.
void prepare_module(xmp_context context, int slide_switch, int end_mode);
