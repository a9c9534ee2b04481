// The application file: one finished form's answers, one per line, closed by the
// terminator line, in the current directory under a name made of the applicant's
// two-letter abbreviation and the form's kind. Never overwritten.
#pragma once

#include "short_text.h"

// The abbreviation slot's text followed by the suffix of App.FormKind, e.g.
// XY-MUZ.APP; empty when FormKind is none of the four kinds.
ShortText application_file_name();

// The name check: the abbreviation part is exactly two characters and does not begin
// with "-"; a name holding "/" or a NUL, which would leave the current directory or
// be cut short by the file system, fails it as well.
bool application_name_accepted(const ShortText& name);

// Writes the file for the answers of the form just finished, or quietly does nothing
// when the name fails its check or any entry of that name exists. The file's name
// holds no control byte: a one-letter abbreviation left with Enter names it by the
// letter alone (x-LIT.APP), other control bytes by their code page 437 glyphs. A failing disk ends
// the program with the run-time error, leaving no file and no part of one behind; the
// answers are kept in the rescue file (rescue_file.h), and the report's line before
// the run-time error says where.
void write_application();

// Creates a new file for writing, failing when the name exists: a descriptor, or -1
// with errno set. The one file call tests replace to stand for a failing disk.
int create_new_file(const char* path);

struct ApplicationFileCalls {
    int (*create_new)(const char* path) = create_new_file;
};

inline ApplicationFileCalls ApplicationFiles{};
