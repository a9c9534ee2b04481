// Making new files and directories. A file is written whole under a hidden temporary
// name beside its own, flushed to the disk and only then moved to its name, so that the
// name never holds part of a file; the move replaces what has the name, or never does,
// as the caller asks. Nothing is ever written through a link that someone placed there.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "file_descriptor.h"

// Creates a new file for writing; on failure the result owns no descriptor and error
// holds the errno value (EEXIST when the name is taken).
FileDescriptor create_exclusive(std::string_view path, mode_t mode, int& error);

// Whether a finished new file may take the place of an entry of its name.
enum class Placing { never_replacing, replacing };

// What write_new_file did: the file is in place (written), an entry of its name came
// first and was kept (name_taken, never_replacing only), or a step failed with the
// errno value in error: creating the temporary file, or writing, flushing, closing or
// moving it. The temporary file is gone in every case but written.
struct NewFileResult {
    enum Outcome { written, name_taken, not_created, not_written } outcome = written;
    int error = 0;
};

// Creates the temporary file at path: a descriptor, or -1 with errno set (EEXIST: the
// name is taken, and another is tried). Tests put a failing disk in its place.
using TemporaryCreator = std::function<int(const char* path)>;

// Writes a new file at path with the mode (less the umask): write gets the temporary
// file's descriptor and returns false with errno set when it fails. The temporary file
// is made by create when given, else with the mode.
NewFileResult write_new_file(const std::string& path, mode_t mode, Placing placing,
                             const std::function<bool(int fd)>& write, const TemporaryCreator& create = {});

// Removes the temporary file of a write_new_file in progress, if any. For the handler
// of a signal that ends the program: it calls nothing but unlink.
void remove_unfinished_file();

// Moves the file at from to the name to, unless to exists: false with errno EEXIST
// then (from is left where it is), or with the errno of another failure.
bool move_without_replacing(const std::string& from, const std::string& to);

// Creates the directory and every missing one above it with the mode (an existing
// directory is kept as it is); false with errno set on failure.
bool make_directories(const std::string& path, mode_t mode);
