// Opening files and looking at directory entries without ever blocking. A FIFO, a
// device or a socket is never opened to find out what it is: names are looked at with
// stat or lstat first, opened non-blocking, and checked again on the open descriptor,
// in case the name changed hands in between.
#pragma once

#include <string_view>

#include "file_descriptor.h"

// Opens a regular file, or a link to one, for reading. On failure the result owns no
// descriptor and error holds the errno value: that of stat or open, ENOENT for a name
// holding a NUL (no file has one) and EACCES for anything but a regular file.
FileDescriptor open_regular_file(std::string_view name, int& error);

// Whether the name is a regular file or a link to one (stat; nothing is opened).
bool is_regular_file(std::string_view name);

// Whether the directory holds any entry of that name at all: a file, a directory, a
// FIFO, a device, a link, dangling or not (lstat; nothing is opened or followed).
bool entry_exists(std::string_view name);
