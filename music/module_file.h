// Reading a module file (in the program) and loading its bytes into a libxmp context
// (in the renderer), then making it play as the arguments ask. Every way a file can
// fail to be a module maps onto the player's status: only regular files are opened (a
// FIFO or device named like a module would block or never end), and a failed
// allocation is told apart from a file that is not a module.
#pragma once

#include <xmp.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "mod_status.h"

// Files larger than this are not taken for modules: a four-channel MOD with 31
// full-length samples stays under 5 MB, and the largest of libxmp's other formats
// are a fraction of it.
constexpr long LargestModuleBytes = 64L * 1024 * 1024;

struct ModuleBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
};

// Reads the named file of the current directory; when no file has exactly that name,
// the first one (by name) whose name differs only in letter case, as on DOS. Nothing
// here looks inside: whether the bytes are a module is the load's to say.
ModStatus read_module_file(std::string_view file_name, ModuleBytes& module);
ModStatus load_module_bytes(xmp_context context, std::span<const std::uint8_t> bytes);
// The status for a failed libxmp load: out of memory (errno ENOMEM) or not a module.
ModStatus status_of_load_error(int xmp_result, int error_number);
// Makes the loaded module play as the arguments ask: end mode 4 loops to the first
// position, slide switch 1 takes the volume-slide effects out.
void prepare_module(xmp_context context, int slide_switch, int end_mode);
