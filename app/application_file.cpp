// Writing the application file. The lines go to a temporary file beside it, which is
// moved into place only once every line is written and flushed, and the move never
// replaces a file: a full or failing disk leaves nothing behind but the rescue file
// with the answers, and a file of that name made meanwhile by anyone is kept as it is.
#include "application_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app_state.h"
#include "cp437.h"
#include "file_descriptor.h"
#include "io_error.h"
#include "new_file.h"
#include "regular_file.h"
#include "rescue_file.h"
#include "text_screen.h"

namespace {

struct FileKind {
    std::string_view kind;
    int abbreviation_slot; // the LIT form asks for the abbreviation fourth
    std::string_view suffix;
};

constexpr std::array<FileKind, 4> FileKinds = {{
    {"MUZ", 2, "-MUZ.APP"},
    {"ART", 2, "-ART.APP"},
    {"CODE", 2, "-CODE.APP"},
    {"LIT", 4, "-LIT.APP"},
}};

constexpr int CreateFailure = 5; // access denied, when errno has no closer match
constexpr int WriteFailure = 101;

// The name as the file system gets it: bytes above 127 become the UTF-8 of their
// code page 437 glyph, so that é typed in the terminal is é in the directory too.
std::string file_system_name(const ShortText& name)
{
    std::string path;
    for (int i = 0; i < name.size(); ++i) {
        if (name[i] < 128)
            path += static_cast<char>(name[i]);
        else
            append_utf8(path, cp437_screen_glyph(name[i]));
    }
    return path;
}

std::string file_content()
{
    std::string content;
    for (int slot = 1; slot < AnswerSlots; ++slot) {
        content += App.AnswerLines[slot].view();
        content += "\r\n";
        if (App.AnswerLines[slot].view() == TerminatorLine) break;
    }
    return content;
}

// Moves the finished file to its name unless that name exists by now; a file made
// there meanwhile is kept, and this one dropped. False with errno set when the move
// fails for another reason.
bool place_without_replacing(const std::string& temporary, const std::string& path)
{
    if (move_without_replacing(temporary, path)) return true;
    if (errno != EEXIST) return false;
    ::unlink(temporary.c_str());
    return true;
}

// Ends the program with the run-time error of errno after removing what this run
// created (temporary is empty when nothing was created). The answers are kept in the
// rescue file first, and the report says where.
[[noreturn]] void give_up(int fd, const std::string& temporary, const std::string& path, int fallback)
{
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    runtime_error_exit(io_error_number(error, fallback), keep_answers(path, file_content()));
}

} // namespace

int create_new_file(const char* path)
{
    int error = 0;
    FileDescriptor file = create_exclusive(path, 0666, error);
    errno = error;
    return file.release();
}

ShortText application_file_name()
{
    ShortText name;
    for (const FileKind& file : FileKinds) {
        if (App.FormKind.view() != file.kind) continue;
        name = App.AnswerLines[file.abbreviation_slot];
        name.append(file.suffix);
    }
    return name;
}

bool application_name_accepted(const ShortText& name)
{
    if (name.size() < 3 || name[0] == '-' || name[2] != '-') return false;
    for (int i = 0; i < name.size(); ++i)
        if (name[i] == '/' || name[i] == 0) return false;
    return true;
}

void write_application()
{
    const ShortText name = application_file_name();
    if (!application_name_accepted(name)) return;
    const std::string path = file_system_name(name);
    // Any entry of that name counts, looked at without opening or following it: a FIFO
    // or a device there must never block the program.
    if (entry_exists(path)) return;

    // A hidden name beside the file; another run writing the same name gets its own.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = "." + path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = ApplicationFiles.create_new(temporary.c_str());
        if (fd < 0 && (errno != EEXIST || attempt == 99)) give_up(-1, {}, path, CreateFailure);
    }
    if (!write_all(fd, file_content())) give_up(fd, temporary, path, WriteFailure);
    if (!flush_to_disk(fd)) give_up(fd, temporary, path, WriteFailure);
    const int closed = ::close(fd);
    if (closed != 0) give_up(-1, temporary, path, WriteFailure);
    if (!place_without_replacing(temporary, path)) give_up(-1, temporary, path, WriteFailure);
}
