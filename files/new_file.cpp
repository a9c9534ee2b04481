#include "new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "file_status.h"

namespace {

// Another run writing the same name gets a temporary name of its own; a name taken
// this many times over is a failure of its own (EEXIST).
constexpr int TemporaryAttempts = 100;
// The file's own name in the temporary name is cut to this many bytes, so that the
// temporary name stays within the file system's limit of 255 whatever the file's.
constexpr std::size_t KeptNameBytes = 200;

// The temporary file being written, for a signal handler to remove: the name is
// complete whenever UnfinishedKnown is set.
std::array<char, 4096> UnfinishedPath{};
volatile std::sig_atomic_t UnfinishedKnown = 0;

// Names the temporary file to the handler before it is made, so that a signal that
// comes the moment it has been made still finds it; a name that was never made, or
// that another's file held (EEXIST), is forgotten at once.
struct UnfinishedFile {
    UnfinishedFile() = default;
    void name(const std::string& temporary)
    {
        forget();
        if (temporary.size() >= UnfinishedPath.size()) return;
        temporary.copy(UnfinishedPath.data(), temporary.size());
        UnfinishedPath[temporary.size()] = '\0';
        std::atomic_signal_fence(std::memory_order_seq_cst); // the name is whole before it is known
        UnfinishedKnown = 1;
    }
    void forget() { UnfinishedKnown = 0; }
    ~UnfinishedFile() { forget(); }
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;
};

// A hidden name in the file's directory: ".NAME.PID-N.tmp".
std::string temporary_name(const std::string& path, int attempt)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, base) + "." + path.substr(base, KeptNameBytes) + "." + std::to_string(::getpid()) + "-" +
           std::to_string(attempt) + ".tmp";
}

NewFileResult failed(NewFileResult::Outcome outcome, int error, const std::string& temporary)
{
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return {outcome, error};
}

} // namespace

FileDescriptor create_exclusive(std::string_view path, mode_t mode, int& error)
{
    error = 0;
    // As a C string "a\0b" would end at the NUL and create "a" instead.
    if (path.find('\0') != std::string_view::npos) {
        error = EINVAL;
        return {};
    }
    const std::string name(path);
    FileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode));
    if (!file.is_open()) error = errno;
    return file;
}

NewFileResult write_new_file(const std::string& path, mode_t mode, Placing placing,
                             const std::function<bool(int fd)>& write, const TemporaryCreator& create)
{
    std::string temporary;
    FileDescriptor file;
    UnfinishedFile unfinished;
    for (int attempt = 0; !file.is_open(); ++attempt) {
        temporary = temporary_name(path, attempt);
        unfinished.name(temporary);
        int error = 0;
        if (create) {
            file = FileDescriptor(create(temporary.c_str()));
            error = errno;
        } else {
            file = create_exclusive(temporary, mode, error);
        }
        if (file.is_open()) break;
        unfinished.forget();
        if (error != EEXIST || attempt + 1 == TemporaryAttempts) return failed(NewFileResult::not_created, error, {});
    }
    if (!write(file.fd) || !flush_to_disk(file.fd)) return failed(NewFileResult::not_written, errno, temporary);
    if (!file.close()) return failed(NewFileResult::not_written, errno, temporary);
    if (placing == Placing::replacing) {
        if (::rename(temporary.c_str(), path.c_str()) != 0) return failed(NewFileResult::not_written, errno, temporary);
        return {};
    }
    if (move_without_replacing(temporary, path)) return {};
    // An entry made at the name meanwhile, by anyone, is kept; this file is dropped.
    return failed(errno == EEXIST ? NewFileResult::name_taken : NewFileResult::not_written, errno, temporary);
}

void remove_unfinished_file()
{
    if (UnfinishedKnown != 0) ::unlink(UnfinishedPath.data());
}

bool move_without_replacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two errors reach the fallback; a taken name has already failed with EEXIST.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace move: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool make_directories(const std::string& path, mode_t mode)
{
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
        const FileStatus status = status_of(part);
        if (status.kind == FileStatus::none) {
            errno = status.error;
            return false;
        }
        if (status.kind != FileStatus::directory) {
            errno = ENOTDIR;
            return false;
        }
        if (end == std::string::npos) return true;
    }
}
