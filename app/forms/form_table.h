// The shape of the application forms as data: pages of field entries, walked by the
// form engine alone. Each entry also records the question the page shows for it, so
// a test can hold the page art and the table against each other.
#pragma once

#include <span>
#include <string_view>

#include "uncrunch.h"

enum class FieldMode { set, join };

// What the page draws in the cells just before and just after a field's places.
enum class Placeholder {
    brackets,       // "[" before, "]" after
    phone_area,     // "(" before, ")" after: the first part of "(...)...-...."
    phone_exchange, // ")" before, "-" after
    phone_number,   // "-" before, nothing after
    time_hours,     // "[" before, ":" after: the first part of "[..:..]"
    time_minutes,   // ":" before, "]" after
};

struct FieldEntry {
    int column = 0;  // first character cell of the field, 1-based
    int row = 0;
    int width = 0;   // most characters the field takes
    int slot = 0;    // AnswerLines slot receiving the answer
    FieldMode mode = FieldMode::set;
    std::string_view label{}; // the question as drawn; empty for later parts of a field
    int label_column = 0;     // where the label's first character stands
    int label_row = 0;
    Placeholder placeholder = Placeholder::brackets;
    std::string_view blank{}; // what the page shows over the places when not all dots
};

struct FormPage {
    const CrunchedImage* image = nullptr;
    std::span<const FieldEntry> fields;
};

struct FormTable {
    std::string_view kind;  // "MUZ", "ART", "CODE", "LIT"
    std::span<const FormPage> pages;
    int terminator_slot = 0;
};
