// Loading a module into a libxmp context, with every way a file can fail to be one
// mapped onto the player's status: only regular files are opened (a FIFO or device
// named like a module would block or never end), and a failed allocation is told
// apart from a file that is not a module.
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

// Loads the named file of the current directory; when no file has exactly that name,
// the first one (by name) whose name differs only in letter case, as on DOS.
ModStatus load_module_file(xmp_context context, std::string_view file_name);
ModStatus load_module_bytes(xmp_context context, std::span<const std::uint8_t> bytes);
// The status for a failed libxmp load: out of memory (errno ENOMEM) or not a module.
ModStatus status_of_load_error(int xmp_result, int error_number);
