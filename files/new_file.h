// Making new files and directories: a new file is created only where no entry of its
// name exists (a link, even a dangling one, included), so nothing is ever overwritten
// or written through a link that someone placed there.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "file_descriptor.h"

// Creates a new file for writing; on failure the result owns no descriptor and error
// holds the errno value (EEXIST when the name is taken).
FileDescriptor create_exclusive(std::string_view path, mode_t mode, int& error);

// Moves the file at from to the name to, unless to exists: false with errno EEXIST
// then (from is left where it is), or with the errno of another failure.
bool move_without_replacing(const std::string& from, const std::string& to);

// Creates the directory and every missing one above it with the mode (an existing
// directory is kept as it is); false with errno set on failure.
bool make_directories(const std::string& path, mode_t mode);
