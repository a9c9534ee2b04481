// Writing the application file. The lines go to a new file that takes its name only
// once every line is written and flushed, and never in place of another: a full or
// failing disk leaves nothing behind but the rescue file with the answers, and a file
// of that name made meanwhile by anyone is kept as it is.
#include "application_file.h"

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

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

// The name as the file system gets it, which never holds a control byte: the 13 of
// Enter that ends a one-letter abbreviation ends it in the name too (x-LIT.APP), and
// every other byte outside printable ASCII becomes the UTF-8 of its code page 437
// glyph, so that é typed in the terminal is é in the directory too, and a control
// byte typed is the glyph the field showed for it.
std::string file_system_name(const ShortText& name)
{
    std::string path;
    for (int i = 0; i < name.size(); ++i) {
        if (i == 1 && name[i] == '\r') continue;
        if (name[i] >= 32 && name[i] < 127)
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

// Ends the program with the run-time error of the failed step after keeping the
// answers in the rescue file; the report says where they are.
[[noreturn]] void give_up(const NewFileResult& result, const std::string& path, std::string_view content)
{
    const int fallback = result.outcome == NewFileResult::not_created ? CreateFailure : WriteFailure;
    runtime_error_exit(io_error_number(result.error, fallback), keep_answers(path, content));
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

    const std::string content = file_content();
    const NewFileResult result = write_new_file(
        path, 0666, Placing::never_replacing, [&](int fd) { return write_all(fd, content); },
        ApplicationFiles.create_new);
    // A file of that name made meanwhile by anyone is kept, and this one dropped.
    if (result.outcome == NewFileResult::written || result.outcome == NewFileResult::name_taken) return;
    give_up(result, path, content);
}
