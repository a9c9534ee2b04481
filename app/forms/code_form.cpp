// The CODE form: the programmers' application, two pages filling answer slots 1-37.
// tools/art/code_pages.py draws CodePage1 and CodePage2 from these rows, so a question
// or a placeholder moves by changing it here and regenerating the pages.
#include "forms.h"
#include "images.h"

namespace {

using enum FieldMode;
using enum Placeholder;

// clang-format off
// One row per field in entry order: the field's first cell, its width, the answer slot
// and whether the answer replaces (set) or extends (join) it; then the question drawn
// for it and the question's first cell, and the placeholder kind when not "[...]".
// The later parts of a field and the later lines of a group have no question of their own.
constexpr FieldEntry Page1Fields[] = {
    {.column = 13, .row =  4, .width = 19, .slot =  1, .mode = set,  .label = "Handle", .label_column =  5, .label_row =  4},
    {.column = 36, .row =  5, .width =  2, .slot =  2, .mode = set,  .label = "Two letter abb. for us to use", .label_column =  5, .label_row =  5},
    {.column = 16, .row =  6, .width = 19, .slot =  3, .mode = set,  .label = "Real Name", .label_column =  5, .label_row =  6},
    {.column = 59, .row =  4, .width =  3, .slot =  4, .mode = set,  .label = "Voice phone", .label_column = 46, .label_row =  4, .placeholder = phone_area},
    {.column = 63, .row =  4, .width =  3, .slot =  4, .mode = join, .placeholder = phone_exchange},
    {.column = 67, .row =  4, .width =  4, .slot =  4, .mode = join, .placeholder = phone_number},
    {.column = 60, .row =  5, .width = 11, .slot =  5, .mode = set,  .label = "Time to call", .label_column = 46, .label_row =  5},
    {.column = 58, .row =  6, .width =  3, .slot =  6, .mode = set,  .label = "Data phone", .label_column = 46, .label_row =  6, .placeholder = phone_area},
    {.column = 62, .row =  6, .width =  3, .slot =  6, .mode = join, .placeholder = phone_exchange},
    {.column = 66, .row =  6, .width =  4, .slot =  6, .mode = join, .placeholder = phone_number},
    {.column = 31, .row =  8, .width =  1, .slot =  7, .mode = set,  .label = "Do you have a BBS?", .label_column = 11, .label_row =  8},
    {.column = 34, .row =  9, .width = 23, .slot =  8, .mode = set,  .label = "If so, whats da name?", .label_column = 11, .label_row =  9},
    {.column = 51, .row = 10, .width =  4, .slot =  9, .mode = set,  .label = "If so, how many months has it been up?", .label_column = 11, .label_row = 10},
    {.column = 47, .row = 11, .width = 10, .slot = 10, .mode = set,  .label = "If so, how many users do you have?", .label_column = 11, .label_row = 11},
    {.column = 59, .row = 12, .width = 10, .slot = 11, .mode = set,  .label = "And how many of those users call long distance", .label_column = 11, .label_row = 12},
    {.column = 36, .row = 14, .width = 10, .slot = 12, .mode = set,  .label = "City, State, Country", .label_column = 14, .label_row = 14},
    {.column = 49, .row = 14, .width =  2, .slot = 12, .mode = join},
    {.column = 54, .row = 14, .width =  9, .slot = 12, .mode = join},
    {.column = 20, .row = 16, .width = 16, .slot = 13, .mode = set,  .label = "Computer type", .label_column =  5, .label_row = 16},
    {.column = 18, .row = 17, .width = 24, .slot = 14, .mode = set,  .label = "Grapix card", .label_column =  5, .label_row = 17},
    {.column = 60, .row = 16, .width = 15, .slot = 15, .mode = set,  .label = "Modem type", .label_column = 48, .label_row = 16},
    {.column = 60, .row = 17, .width =  7, .slot = 16, .mode = set,  .label = "Modem baud", .label_column = 48, .label_row = 17},
    {.column = 48, .row = 19, .width =  1, .slot = 17, .mode = set,  .label = "Are you the best", .label_column = 30, .label_row = 19},
    {.column = 64, .row = 20, .width =  1, .slot = 18, .mode = set,  .label = "Do you think that we are REALLY worty of your stuff?", .label_column = 10, .label_row = 20},
    {.column = 44, .row = 22, .width = 23, .slot = 19, .mode = set,  .label = "In what languages do you code in?", .label_column =  9, .label_row = 22},
    {.column = 44, .row = 23, .width = 23, .slot = 20, .mode = set,  .label = "What languages are you fluent in?", .label_column =  9, .label_row = 23},
    {.column = 44, .row = 24, .width = 23, .slot = 21, .mode = set,  .label = "What is your preferred language?", .label_column =  9, .label_row = 24},
};

// The width also decides whether the ending Enter reaches the slot. Slot 28 has one place: "Y"
// fills it, so the Enter after it is dropped and the slot holds just "Y", whereas Enter in the
// empty field is stored as byte 13. In slot 26, "1" and Enter for the hours, then "30" for the
// minutes, give "1", byte 13 and "30" in one slot. Because those two rows share a slot, the 17
// rows here fill 16 slots, 22-37. Slot 29 starts at column 79, so its closing bracket stands in
// column 80 and leaves no space to widen the field on an 80-column screen.
constexpr FieldEntry Page2Fields[] = {
    {.column = 25, .row =  3, .width =  4, .slot = 22, .mode = set,  .label = "Months programing", .label_column =  6, .label_row =  3},
    {.column = 55, .row =  3, .width =  4, .slot = 23, .mode = set,  .label = "Months BBSing", .label_column = 40, .label_row =  3},
    {.column = 71, .row =  3, .width =  3, .slot = 24, .mode = set,  .label = "Age", .label_column = 66, .label_row =  3},
    {.column =  6, .row =  6, .width = 71, .slot = 25, .mode = set,  .label = "What other groups are you afflicated with? Or is this your first try?", .label_column =  6, .label_row =  5},
    {.column = 59, .row =  8, .width =  2, .slot = 26, .mode = set,  .label = "How long do you spend writing a program?", .label_column = 17, .label_row =  8, .placeholder = time_hours},
    {.column = 62, .row =  8, .width =  2, .slot = 26, .mode = join, .placeholder = time_minutes},
    {.column = 76, .row =  9, .width =  1, .slot = 27, .mode = set,  .label = "Do you know any one better then you that would be willing to join?", .label_column =  8, .label_row =  9},
    {.column = 34, .row = 11, .width =  1, .slot = 28, .mode = set,  .label = "Can you make object files?", .label_column =  6, .label_row = 11},
    {.column = 79, .row = 11, .width =  1, .slot = 29, .mode = set,  .label = "Do you link all code into one .exe?", .label_column = 42, .label_row = 11},
    {.column = 72, .row = 12, .width =  2, .slot = 30, .mode = set,  .label = "What are the first two characters in any compiled executible?", .label_column =  9, .label_row = 12},
    {.column = 24, .row = 15, .width =  3, .slot = 31, .mode = set,  .label = "Programing speed", .label_column =  6, .label_row = 15},
    {.column = 61, .row = 15, .width =  3, .slot = 32, .mode = set,  .label = "Programing quality", .label_column = 41, .label_row = 15},
    {.column =  7, .row = 18, .width = 70, .slot = 33, .mode = set,  .label = "What effects can you code?", .label_column =  6, .label_row = 17},
    {.column = 57, .row = 20, .width =  3, .slot = 34, .mode = set,  .label = "How many loaders have you made?", .label_column = 24, .label_row = 20},
    {.column = 57, .row = 21, .width =  1, .slot = 35, .mode = set,  .label = "Are you good at vga addressing?", .label_column = 24, .label_row = 21},
    {.column = 55, .row = 22, .width =  1, .slot = 36, .mode = set,  .label = "Are you good at making app's?", .label_column = 24, .label_row = 22},
    {.column = 53, .row = 23, .width =  1, .slot = 37, .mode = set,  .label = "Do you make Units/Routines?", .label_column = 24, .label_row = 23},
};
// clang-format on

constexpr FormPage Pages[] = {
    {&CodePage1, Page1Fields},
    {&CodePage2, Page2Fields},
};

} // namespace

// Slot 38 follows the last answer, 37, and closes the file even when a longer form ran before.
// After an ART form, slots 39-45 still hold its last answers and its terminator; this form
// replaces slots 1-38 only, and file_content breaks at 38, so none of the older text is written. A
// question added at the end therefore needs slot 38 for itself and the terminator moved to 39. The
// page list holds pointers and spans into the arrays above, not copies, which works because those
// arrays have static storage and live as long as the program.
const FormTable CodeForm{"CODE", Pages, 38};
