// The LIT form: the literature application, two pages filling answer slots 1-32. Its
// first page asks the abbreviation fourth, so it lands in slot 4. tools/art/lit_pages.py
// draws LitPage1 and LitPage2 from these rows; change them here and regenerate.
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
    {.column = 14, .row =  4, .width = 19, .slot =  1, .mode = set,  .label = "Handle", .label_column =  6, .label_row =  4},
    {.column = 17, .row =  5, .width = 19, .slot =  2, .mode = set,  .label = "Real name", .label_column =  6, .label_row =  5},
    {.column = 20, .row =  6, .width = 11, .slot =  3, .mode = set,  .label = "Time to call", .label_column =  6, .label_row =  6},
    {.column = 72, .row =  4, .width =  2, .slot =  4, .mode = set,  .label = "Two letter abb. for us to use", .label_column = 41, .label_row =  4},
    {.column = 56, .row =  5, .width =  3, .slot =  5, .mode = set,  .label = "Voice phone", .label_column = 43, .label_row =  5, .placeholder = phone_area},
    {.column = 60, .row =  5, .width =  3, .slot =  5, .mode = join, .placeholder = phone_exchange},
    {.column = 64, .row =  5, .width =  4, .slot =  5, .mode = join, .placeholder = phone_number},
    {.column = 54, .row =  6, .width =  3, .slot =  6, .mode = set,  .label = "Data phone", .label_column = 42, .label_row =  6, .placeholder = phone_area},
    {.column = 58, .row =  6, .width =  3, .slot =  6, .mode = join, .placeholder = phone_exchange},
    {.column = 62, .row =  6, .width =  4, .slot =  6, .mode = join, .placeholder = phone_number},
    {.column = 44, .row =  8, .width =  1, .slot =  7, .mode = set,  .label = "Do you have a bbs?", .label_column = 24, .label_row =  8},
    {.column = 37, .row =  9, .width = 23, .slot =  8, .mode = set,  .label = "If so.. whats da name?", .label_column = 13, .label_row =  9},
    {.column = 55, .row = 10, .width =  4, .slot =  9, .mode = set,  .label = "If so.. how many months has it been up?", .label_column = 14, .label_row = 10},
    {.column = 49, .row = 11, .width = 10, .slot = 10, .mode = set,  .label = "If so.. how many users do you have", .label_column = 13, .label_row = 11, .blank = "..,...,..."},
    {.column = 56, .row = 12, .width = 10, .slot = 11, .mode = set,  .label = "And how many of those users call long distance", .label_column =  8, .label_row = 12},
    {.column = 33, .row = 14, .width = 31, .slot = 12, .mode = set,  .label = "Musical inspirations", .label_column = 10, .label_row = 14},
    {.column = 35, .row = 15, .width = 10, .slot = 13, .mode = set,  .label = "City, state, country", .label_column = 13, .label_row = 15},
    {.column = 48, .row = 15, .width =  2, .slot = 13, .mode = join},
    {.column = 53, .row = 15, .width =  9, .slot = 13, .mode = join},
    {.column = 21, .row = 17, .width = 16, .slot = 14, .mode = set,  .label = "Computer type", .label_column =  6, .label_row = 17},
    {.column = 77, .row = 17, .width =  1, .slot = 15, .mode = set,  .label = "Does Your Computer support Ansi?", .label_column = 43, .label_row = 17},
    {.column = 20, .row = 19, .width = 19, .slot = 16, .mode = set,  .label = "Modem type", .label_column =  8, .label_row = 19},
    {.column = 61, .row = 19, .width =  7, .slot = 17, .mode = set,  .label = "Modem baud", .label_column = 49, .label_row = 19},
    {.column = 48, .row = 21, .width =  1, .slot = 18, .mode = set,  .label = "Are you the best", .label_column = 30, .label_row = 21},
    {.column = 66, .row = 22, .width =  1, .slot = 19, .mode = set,  .label = "Do you think that we are REALLY worthy of your stuff?", .label_column = 11, .label_row = 22},
    {.column = 27, .row = 23, .width =  4, .slot = 20, .mode = set,  .label = "Months bbsing", .label_column = 12, .label_row = 23},
    {.column = 56, .row = 23, .width =  3, .slot = 21, .mode = set,  .label = "Age", .label_column = 51, .label_row = 23},
};

// Slot 31 is the widest field here: its 73 places run from column 2 to 74, with the brackets in
// columns 1 and 75, so it cannot start any further left. Its question stands one row above, as for
// slots 22 and 23, because no room is left beside it. After an Escape the rows are still walked
// with an empty FieldText, so a later set row empties its slot and a later join row adds nothing.
// The two rows of slot 27 must keep their order, hours at 62-63 before minutes at 65-66, since
// "02" and "15" are joined into "0215" just as they come.
constexpr FieldEntry Page2Fields[] = {
    {.column =  4, .row =  4, .width = 71, .slot = 22, .mode = set,  .label = "What other bigger groups have you been in? or is this your first try", .label_column =  8, .label_row =  3},
    {.column =  4, .row =  7, .width = 71, .slot = 23, .mode = set,  .label = "What/who is your main Literature Influence?", .label_column =  8, .label_row =  6},
    {.column = 57, .row =  8, .width =  4, .slot = 24, .mode = set,  .label = "How many months have you been a Writer?", .label_column = 16, .label_row =  8},
    {.column = 35, .row = 10, .width = 39, .slot = 25, .mode = set,  .label = "What are your strong points", .label_column =  6, .label_row = 10},
    {.column = 58, .row = 12, .width =  4, .slot = 26, .mode = set,  .label = "What are you most comftorable with", .label_column = 22, .label_row = 12},
    {.column = 62, .row = 13, .width =  2, .slot = 27, .mode = set,  .label = "How long do you spend working on each story?", .label_column = 16, .label_row = 13, .placeholder = time_hours},
    {.column = 65, .row = 13, .width =  2, .slot = 27, .mode = join, .placeholder = time_minutes},
    {.column = 58, .row = 14, .width =  3, .slot = 28, .mode = set,  .label = "What groups work inspires you the most", .label_column = 18, .label_row = 14},
    {.column = 51, .row = 16, .width =  3, .slot = 29, .mode = set,  .label = "Is Tom Clancy any good?", .label_column = 26, .label_row = 16},
    {.column = 58, .row = 17, .width =  3, .slot = 30, .mode = set,  .label = "Are you a prejudiced gun toting redneck?", .label_column = 16, .label_row = 17},
    {.column =  2, .row = 20, .width = 73, .slot = 31, .mode = set,  .label = "Are you original, or are you just another ripoff looking for an affil?", .label_column =  6, .label_row = 19},
    {.column = 33, .row = 22, .width = 42, .slot = 32, .mode = set,  .label = "Authors that inspire you?", .label_column =  6, .label_row = 22},
};
// clang-format on

constexpr FormPage Pages[] = {
    {&LitPage1, Page1Fields},
    {&LitPage2, Page2Fields},
};

} // namespace

// The kind ties this table to the "LIT" entry of FileKinds, which reads the abbreviation from slot
// 4: "XY" there gives XY-LIT.APP. If the abbreviation's row is given another slot, that entry must
// change with it. Slot 2 holds the real name in this form, and a name of more than two characters
// would put something other than "-" third, in most cases failing application_name_accepted, so
// that no file is written. The terminator goes to slot 33, right after the last answer in 32,
// which makes a file of 33 lines.
const FormTable LitForm{"LIT", Pages, 33};
