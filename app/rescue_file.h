// The rescue file: when the application file cannot be written (a read-only or full
// disk, a vanished directory), the same bytes go to a file of the user's own instead,
// so that no answer typed is lost. It lies in $XDG_STATE_HOME/zol/ when that variable
// holds an absolute path, else in ~/.local/state/zol/ (directories made 0700), under
// the application file's name, with ".1", ".2"... added when that name is taken: an
// existing file is never overwritten.
#pragma once

#include <string>
#include <string_view>

// Writes the rescue file and returns the line that tells the user about it: where the
// answers are kept, or why they could not be kept. Control bytes of the path are shown
// escaped (\x0D), so that the line cannot move the cursor.
std::string keep_answers(std::string_view file_name, std::string_view content);
