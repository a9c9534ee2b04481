// The rescue file's places tried in turn (the state directory, the home's, a private
// temporary directory), each made or checked as the user's own before the answers are
// written there, and the line that tells where they went.
#include "rescue_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "command_line.h"
#include "file_descriptor.h"
#include "file_status.h"
#include "new_file.h"
#include "regular_file.h"

namespace {

constexpr int NumberedNames = 1000; // NAME, then NAME.1 to NAME.999

// The variable's value when it is an absolute path; empty otherwise.
std::string absolute_path_in(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// A directory that may hold the answers: the user's own, not a link, and written in by
// nobody else (who could take the file away or put another in its place). 0 when it
// may, else the errno value that says why not.
int untrusted_directory(const std::string& directory)
{
    const FileStatus status = entry_status_of(directory);
    if (status.kind == FileStatus::none) return status.error;
    if (status.kind != FileStatus::directory) return ENOTDIR;
    if (status.owner != ::geteuid() || (status.permissions & (S_IWGRP | S_IWOTH)) != 0) return EACCES;
    return 0;
}

// Writes the answers into the directory under the first free name: the path, or empty
// with error set.
std::string write_into(const std::string& directory, std::string_view file_name, std::string_view content, int& error)
{
    const std::string base = directory + "/" + std::string(file_name);
    for (int number = 0; number < NumberedNames; ++number) {
        const std::string path = number == 0 ? base : base + "." + std::to_string(number);
        if (entry_exists(path)) continue;
        const NewFileResult result =
            write_new_file(path, 0600, Placing::never_replacing, [&](int fd) { return write_all(fd, content); });
        if (result.outcome == NewFileResult::written) return path;
        if (result.outcome != NewFileResult::name_taken) {
            error = result.error;
            return {};
        }
    }
    error = EEXIST;
    return {};
}

// The answers in a state directory (made where missing) that may hold them.
std::string write_into_state_directory(const std::string& directory, std::string_view file_name,
                                       std::string_view content, int& error)
{
    if (!make_directories(directory, 0700)) {
        error = errno;
        return {};
    }
    if ((error = untrusted_directory(directory)) != 0) return {};
    return write_into(directory, file_name, content, error);
}

// The answers in a new private directory under the temporary directory, which is
// taken away again when they cannot be written there.
std::string write_into_new_temporary_directory(std::string_view file_name, std::string_view content, int& error)
{
    std::string base = absolute_path_in("TMPDIR");
    std::string directory = (base.empty() ? std::string("/tmp") : base) + "/zol-XXXXXX";
    if (::mkdtemp(directory.data()) == nullptr) {
        error = errno;
        return {};
    }
    const std::string path = write_into(directory, file_name, content, error);
    if (path.empty()) ::rmdir(directory.c_str());
    return path;
}

} // namespace

std::string password_database_home()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string(entry->pw_dir) : std::string();
}

std::string keep_answers(std::string_view file_name, std::string_view content)
{
    int error = ENOENT; // no place at all
    std::string path;
    if (const std::string state = absolute_path_in("XDG_STATE_HOME"); !state.empty())
        path = write_into_state_directory(state + "/zol", file_name, content, error);
    std::string home = absolute_path_in("HOME");
    if (home.empty()) home = RescueFiles.home_of_user();
    if (path.empty() && !home.empty() && home[0] == '/')
        path = write_into_state_directory(home + "/.local/state/zol", file_name, content, error);
    if (path.empty()) path = write_into_new_temporary_directory(file_name, content, error);
    if (path.empty()) return std::string("The answers could not be kept either: ") + std::strerror(error);
    return "The answers are kept in " + printable_argument(path);
}
