/*
 * Saves the answers in a fallback file and reports the outcome as one line of text, whether it
 * worked or not. The environment gives the directory, which is made if needed; then names are
 * tried in turn until one can be created as a new file. A failure at any step ends in not_kept
 * with the error number of that step.
 */
#include "rescue_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "new_file.h"

namespace {

constexpr int NumberedNames = 1000; // NAME, then NAME.1 to NAME.999

// The directory for rescue files; empty when neither variable names an absolute path.
std::string rescue_directory()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/zol";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/zol";
    return {};
}

std::string shown_path(std::string_view path)
{
    std::string shown;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) {
            // Four characters and the closing zero: byte 13 becomes \x0D.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string not_kept(int error) { return std::string("The answers could not be kept either: ") + std::strerror(error); }

} // namespace

std::string keep_answers(std::string_view file_name, std::string_view content)
{
    const std::string directory = rescue_directory();
    if (directory.empty()) return not_kept(ENOENT);
    if (!make_directories(directory, 0700)) return not_kept(errno);
    const std::string base = directory + "/" + std::string(file_name);
    std::string path = base;
    int error = EEXIST;
    FileDescriptor file;
    // Only a taken name leads to the next number; any other error ends the search at once. When
    // all 1000 names are taken, error is still EEXIST and is what the user reads.
    for (int number = 0; !file.is_open() && error == EEXIST && number < NumberedNames; ++number) {
        path = number == 0 ? base : base + "." + std::to_string(number);
        file = create_exclusive(path, 0600, error);
    }
    if (!file.is_open()) return not_kept(error);
    // The close counts as part of the write, since some file systems report a failed write only
    // then.
    if (!write_all(file.fd, content) || !flush_to_disk(file.fd) || !file.close()) {
        // Saved first, because unlink may change errno while it removes the incomplete file.
        error = errno;
        ::unlink(path.c_str());
        return not_kept(error);
    }
    return "The answers are kept in " + shown_path(path);
}
