// The ART form: the art application, two framed pages filling answer slots 1-44.
// tools/art/art_pages.py draws ArtPage1 and ArtPage2 from these rows, so a question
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
    {.column = 16, .row =  5, .width = 19, .slot =  1, .mode = set,  .label = "Handle", .label_column =  8, .label_row =  5},
    {.column = 39, .row =  6, .width =  2, .slot =  2, .mode = set,  .label = "Two letter abb. for us to use", .label_column =  8, .label_row =  6},
    {.column = 19, .row =  7, .width = 19, .slot =  3, .mode = set,  .label = "Real name", .label_column =  8, .label_row =  7},
    {.column = 62, .row =  5, .width =  3, .slot =  4, .mode = set,  .label = "Voice phone", .label_column = 49, .label_row =  5, .placeholder = phone_area},
    {.column = 66, .row =  5, .width =  3, .slot =  4, .mode = join, .placeholder = phone_exchange},
    {.column = 70, .row =  5, .width =  4, .slot =  4, .mode = join, .placeholder = phone_number},
    {.column = 63, .row =  6, .width = 11, .slot =  5, .mode = set,  .label = "Time to call", .label_column = 49, .label_row =  6},
    {.column = 61, .row =  7, .width =  3, .slot =  6, .mode = set,  .label = "Data phone", .label_column = 49, .label_row =  7, .placeholder = phone_area},
    {.column = 65, .row =  7, .width =  3, .slot =  6, .mode = join, .placeholder = phone_exchange},
    {.column = 69, .row =  7, .width =  4, .slot =  6, .mode = join, .placeholder = phone_number},
    {.column = 49, .row =  8, .width = 10, .slot =  7, .mode = set,  .label = "Who do you think is cute", .label_column = 23, .label_row =  8},
    {.column = 39, .row =  9, .width = 10, .slot =  8, .mode = set,  .label = "City, State, Country", .label_column = 17, .label_row =  9},
    {.column = 52, .row =  9, .width =  2, .slot =  8, .mode = join},
    {.column = 57, .row =  9, .width =  9, .slot =  8, .mode = join},
    {.column = 22, .row = 11, .width = 16, .slot =  9, .mode = set,  .label = "Computer type", .label_column =  7, .label_row = 11},
    {.column = 20, .row = 12, .width = 24, .slot = 10, .mode = set,  .label = "Grapix card", .label_column =  7, .label_row = 12},
    {.column = 61, .row = 11, .width = 18, .slot = 11, .mode = set,  .label = "Modem type", .label_column = 49, .label_row = 11},
    {.column = 61, .row = 12, .width =  7, .slot = 12, .mode = set,  .label = "Modem baud", .label_column = 49, .label_row = 12},
    {.column = 49, .row = 13, .width =  1, .slot = 13, .mode = set,  .label = "Are you the best", .label_column = 31, .label_row = 13},
    {.column = 69, .row = 14, .width =  1, .slot = 14, .mode = set,  .label = "Do you think that we are REALLY worthy of your stuff?", .label_column = 14, .label_row = 14},
    {.column = 32, .row = 15, .width =  1, .slot = 15, .mode = set,  .label = "Do you program", .label_column = 16, .label_row = 15},
    {.column = 60, .row = 15, .width =  4, .slot = 16, .mode = set,  .label = "Months programming", .label_column = 40, .label_row = 15},
    {.column = 38, .row = 16, .width = 23, .slot = 17, .mode = set,  .label = "In what languages", .label_column = 19, .label_row = 16},
    {.column = 51, .row = 18, .width =  1, .slot = 18, .mode = set,  .label = "Do you have a bbs?", .label_column = 31, .label_row = 18},
    {.column = 42, .row = 19, .width = 23, .slot = 19, .mode = set,  .label = "If so.. whats da name?", .label_column = 18, .label_row = 19},
    {.column = 61, .row = 20, .width =  4, .slot = 20, .mode = set,  .label = "If so.. how many months has it been up?", .label_column = 20, .label_row = 20},
    {.column = 56, .row = 21, .width = 10, .slot = 21, .mode = set,  .label = "If so.. how many users do you have", .label_column = 20, .label_row = 21},
    {.column = 62, .row = 22, .width = 10, .slot = 22, .mode = set,  .label = "And how many of those users call long distance", .label_column = 14, .label_row = 22},
};

// Rows run in array order, and a join row extends what is already in its slot, so the set row must
// come first. Slot 33 takes "01" from cells 64-65, then "30" from cells 67-68, and ends as "0130";
// the ":" drawn in cell 66 is not part of it. With the set row second, the hours would be lost;
// with two join rows, text kept from an earlier form would stay in front. Slots 41-43 share one
// question but are three set rows, so each becomes a line of its own in the file. Numbering goes
// on from page 1, which ends at slot 22.
constexpr FieldEntry Page2Fields[] = {
    {.column = 39, .row =  2, .width =  4, .slot = 23, .mode = set,  .label = "Months bbsing", .label_column = 24, .label_row =  2},
    {.column = 55, .row =  2, .width =  3, .slot = 24, .mode = set,  .label = "Age", .label_column = 50, .label_row =  2},
    {.column =  5, .row =  4, .width = 71, .slot = 25, .mode = set,  .label = "What other bigger groups have you been in? Or is this your first try", .label_column =  9, .label_row =  3},
    {.column = 49, .row =  5, .width = 22, .slot = 26, .mode = set,  .label = "What/who is your main art influence", .label_column = 12, .label_row =  5},
    {.column = 64, .row =  7, .width =  4, .slot = 27, .mode = set,  .label = "How many months have you been an artist?", .label_column = 22, .label_row =  7},
    {.column = 34, .row =  8, .width =  1, .slot = 28, .mode = set,  .label = "Are you good at ansi", .label_column = 12, .label_row =  8},
    {.column = 72, .row =  8, .width =  1, .slot = 29, .mode = set,  .label = "Are you good at rip", .label_column = 51, .label_row =  8},
    {.column = 52, .row =  9, .width =  1, .slot = 30, .mode = set,  .label = "Are you good at vga", .label_column = 31, .label_row =  9},
    {.column = 59, .row = 10, .width =  8, .slot = 31, .mode = set,  .label = "Are you better at still or animated art", .label_column = 18, .label_row = 10},
    {.column = 64, .row = 11, .width =  1, .slot = 32, .mode = set,  .label = "Have you perfected animation with rip yet?", .label_column = 20, .label_row = 11},
    {.column = 64, .row = 12, .width =  2, .slot = 33, .mode = set,  .label = "How long do you spend working on each picture?", .label_column = 16, .label_row = 12, .placeholder = time_hours},
    {.column = 67, .row = 12, .width =  2, .slot = 33, .mode = join, .placeholder = time_minutes},
    {.column = 73, .row = 13, .width =  6, .slot = 34, .mode = set,  .label = "Do you draw from scratch.. or do you need help with your idea?", .label_column =  9, .label_row = 13},
    {.column = 53, .row = 14, .width =  1, .slot = 35, .mode = set,  .label = "Can you make menu sets.", .label_column = 28, .label_row = 14},
    {.column = 14, .row = 16, .width = 55, .slot = 36, .mode = set,  .label = "for", .label_column =  9, .label_row = 16}, // question begins on row 15
    {.column = 75, .row = 17, .width =  1, .slot = 37, .mode = set,  .label = "Do you know any one better than you that would be willing to join?", .label_column =  7, .label_row = 17},
    {.column = 31, .row = 18, .width =  1, .slot = 38, .mode = set,  .label = "Are you a loozer?", .label_column = 12, .label_row = 18},
    {.column = 70, .row = 18, .width =  1, .slot = 39, .mode = set,  .label = "Are you cool enough for us?", .label_column = 41, .label_row = 18},
    {.column = 52, .row = 19, .width =  1, .slot = 40, .mode = set,  .label = "Do you do any drugs?", .label_column = 30, .label_row = 19},
    {.column = 34, .row = 21, .width = 14, .slot = 41, .mode = set,  .label = "if so like what?", .label_column = 33, .label_row = 20},
    {.column = 34, .row = 22, .width = 14, .slot = 42, .mode = set},
    {.column = 34, .row = 23, .width = 14, .slot = 43, .mode = set},
    {.column = 59, .row = 24, .width =  4, .slot = 44, .mode = set,  .label = "What are you most comftorable with", .label_column = 23, .label_row = 24},
};
// clang-format on

constexpr FormPage Pages[] = {
    {&ArtPage1, Page1Fields},
    {&ArtPage2, Page2Fields},
};

} // namespace

// The terminator slot must be one past the highest slot in the rows, here 44 + 1. run_form stores
// TerminatorLine there after the walk, and file_content stops at the first slot holding it, so the
// file has 45 lines. A lower number would overwrite an answer, a higher one would let unused or
// older slots into the file, and it has to stay below AnswerSlots. The kind must equal an entry of
// FileKinds letter for letter: "ART" with "XY" in slot 2 gives XY-ART.APP, while an unknown kind
// gives an empty name and write_application then returns without a file.
const FormTable ArtForm{"ART", Pages, 45};
