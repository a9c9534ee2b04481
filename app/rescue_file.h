// The rescue file: when the application file cannot be written (a read-only or full
// disk, a vanished directory), the same bytes go to a file of the user's own instead,
// so that no answer typed is lost. The first of these places that takes it keeps it:
// $XDG_STATE_HOME/zol/ when that variable holds an absolute path; ~/.local/state/zol/,
// the home being HOME when absolute, else the password database's; a new private
// directory zol-XXXXXX in $TMPDIR (when absolute) or /tmp. Directories are made 0700;
// a zol directory of another owner, or one that others may write in, is passed over.
// The file has the application file's name, with ".1", ".2"... added when that name is
// taken: an existing file is never overwritten.
#pragma once

#include <string>
#include <string_view>

// Writes the rescue file and returns the line that tells the user about it: where the
// answers are kept, or why they could not be kept. Control characters of the path are
// shown escaped (\x0d), so that the line cannot move the cursor or send the terminal
// an escape sequence.
std::string keep_answers(std::string_view file_name, std::string_view content);

// The home directory the password database gives this user; empty when it has none.
std::string password_database_home();

struct RescueFileCalls {
    std::string (*home_of_user)() = password_database_home;
};

inline RescueFileCalls RescueFiles{};
