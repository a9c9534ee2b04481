// The MUZ form, the music application: four pages and 71 field entries filling
// answer slots 1-64, closed by the terminator in slot 65. Its file is named from
// slot 2, the two-letter abbreviation, and "-MUZ.APP".
//
// The page images under images/ are drawn from this table by tools/art/muz_pages.py:
// change an entry here, then run the generator again.
#include "forms.h"
#include "images.h"

namespace {

// An entry with this mode opens a new answer slot. Each slot from 1 to 64 has exactly one, so the
// 71 entries less the 7 marked join give the 64 slots. An entry without a label can still open its
// own slot: slots 52 and 53 on page 3 stand under the question of slot 51, and slots 56 to 64 on
// page 4 under that of slot 55. Leaving out the label therefore says nothing about the mode;
// changing such an entry to join would tie it to the slot before and leave a gap in the numbering.
constexpr FieldMode set = FieldMode::set;
// An entry with this mode is a further part of the slot opened just before it: it repeats that
// slot number, stands on the same row further right and has no label of its own. Slots 4, 6, 14
// and 43 are built this way. In slot 4 the parts take columns 61-63, 65-67 and 69-72, which leaves
// column 64 for the closing bracket and 68 for the dash of the shared placeholder. In slot 14 they
// take 41-50, 54-55 and 59-67, and the three cells between parts hold a closing bracket, a blank
// and an opening bracket. Moving one part means moving its neighbours too.
constexpr FieldMode join = FieldMode::join;
using enum Placeholder;

// Field: first character cell, width, slot, mode; the question drawn for it and where
// it begins (none for the later parts of a field or lines of a group); what the page
// draws around the places when it is not "[" and "]".

// clang-format off
// Page 1: the personal questions, the board, the hardware. The phone numbers share one
// "(...)...-...." placeholder each, the place three bracketed groups.
constexpr FieldEntry MuzPage1Fields[] = {
    {.column = 14, .row = 4, .width = 19, .slot = 1, .mode = set, .label = "Handle", .label_column = 6, .label_row = 4}, // 1
    {.column = 37, .row = 5, .width = 2, .slot = 2, .mode = set, .label = "Two letter abb. for us to use", .label_column = 6, .label_row = 5}, // 2
    {.column = 17, .row = 6, .width = 19, .slot = 3, .mode = set, .label = "Real name", .label_column = 6, .label_row = 6}, // 3
    {.column = 61, .row = 4, .width = 3, .slot = 4, .mode = set, .label = "Voice phone", .label_column = 48, .label_row = 4, .placeholder = phone_area}, // 4
    {.column = 65, .row = 4, .width = 3, .slot = 4, .mode = join, .placeholder = phone_exchange}, // 5
    {.column = 69, .row = 4, .width = 4, .slot = 4, .mode = join, .placeholder = phone_number}, // 6
    {.column = 62, .row = 5, .width = 11, .slot = 5, .mode = set, .label = "Time to call", .label_column = 48, .label_row = 5}, // 7
    {.column = 60, .row = 6, .width = 3, .slot = 6, .mode = set, .label = "Data phone", .label_column = 48, .label_row = 6, .placeholder = phone_area}, // 8
    {.column = 64, .row = 6, .width = 3, .slot = 6, .mode = join, .placeholder = phone_exchange}, // 9
    {.column = 68, .row = 6, .width = 4, .slot = 6, .mode = join, .placeholder = phone_number}, // 10
    {.column = 35, .row = 8, .width = 1, .slot = 7, .mode = set, .label = "Do you have a bbs?", .label_column = 15, .label_row = 8}, // 11
    {.column = 39, .row = 9, .width = 23, .slot = 8, .mode = set, .label = "What is your bbs theme", .label_column = 15, .label_row = 9}, // 12
    {.column = 39, .row = 10, .width = 23, .slot = 9, .mode = set, .label = "If so.. whats da name?", .label_column = 15, .label_row = 10}, // 13
    {.column = 56, .row = 11, .width = 4, .slot = 10, .mode = set, .label = "If so.. how many months has it been up?", .label_column = 15, .label_row = 11}, // 14
    {.column = 51, .row = 12, .width = 10, .slot = 11, .mode = set, .label = "If so.. how many users do you have", .label_column = 15, .label_row = 12}, // 15
    {.column = 63, .row = 13, .width = 10, .slot = 12, .mode = set, .label = "And how many of those users call long distance", .label_column = 15, .label_row = 13}, // 16
    {.column = 45, .row = 15, .width = 10, .slot = 13, .mode = set, .label = "Who do you think is cute", .label_column = 19, .label_row = 15}, // 17
    {.column = 41, .row = 16, .width = 10, .slot = 14, .mode = set, .label = "City, state, country", .label_column = 19, .label_row = 16}, // 18
    {.column = 54, .row = 16, .width = 2, .slot = 14, .mode = join}, // 19
    {.column = 59, .row = 16, .width = 9, .slot = 14, .mode = join}, // 20
    {.column = 34, .row = 17, .width = 16, .slot = 15, .mode = set, .label = "Computer type", .label_column = 19, .label_row = 17}, // 21
    {.column = 48, .row = 18, .width = 16, .slot = 16, .mode = set, .label = "What Sound Card do you own?", .label_column = 19, .label_row = 18}, // 22
    {.column = 23, .row = 19, .width = 19, .slot = 17, .mode = set, .label = "Modem type", .label_column = 11, .label_row = 19}, // 23
    {.column = 63, .row = 19, .width = 7, .slot = 18, .mode = set, .label = "Modem baud", .label_column = 51, .label_row = 19}, // 24
    {.column = 33, .row = 21, .width = 1, .slot = 19, .mode = set, .label = "Are you the best", .label_column = 15, .label_row = 21}, // 25
    {.column = 70, .row = 22, .width = 1, .slot = 20, .mode = set, .label = "Do you think that we are REALLY worthy of your stuff?", .label_column = 15, .label_row = 22}, // 26
};

// Page 2: the groups and the influence on rows of their own, then the ten bands to
// tell apart as T(echno), I(ndustrial) or N(either), each band name its own label.
constexpr FieldEntry MuzPage2Fields[] = {
    {.column = 21, .row = 2, .width = 4, .slot = 21, .mode = set, .label = "Months bbsing", .label_column = 6, .label_row = 2}, // 27
    {.column = 55, .row = 2, .width = 3, .slot = 22, .mode = set, .label = "Age", .label_column = 50, .label_row = 2}, // 28
    {.column = 2, .row = 5, .width = 71, .slot = 23, .mode = set, .label = "What other bigger groups have you been in? or is this your first try", .label_column = 6, .label_row = 4}, // 29
    {.column = 2, .row = 7, .width = 71, .slot = 24, .mode = set, .label = "What/who is your main Musical Influence?", .label_column = 6, .label_row = 6}, // 30
    {.column = 45, .row = 11, .width = 1, .slot = 25, .mode = set, .label = "Front 242", .label_column = 29, .label_row = 11}, // 31
    {.column = 45, .row = 12, .width = 1, .slot = 26, .mode = set, .label = "Orbital", .label_column = 29, .label_row = 12}, // 32
    {.column = 45, .row = 13, .width = 1, .slot = 27, .mode = set, .label = "Ministry", .label_column = 29, .label_row = 13}, // 33
    {.column = 45, .row = 14, .width = 1, .slot = 28, .mode = set, .label = "Underworld", .label_column = 29, .label_row = 14}, // 34
    {.column = 45, .row = 15, .width = 1, .slot = 29, .mode = set, .label = "Nirvana", .label_column = 29, .label_row = 15}, // 35
    {.column = 45, .row = 16, .width = 1, .slot = 30, .mode = set, .label = "Skinny Puppy", .label_column = 29, .label_row = 16}, // 36
    {.column = 45, .row = 17, .width = 1, .slot = 31, .mode = set, .label = "The Prodigy", .label_column = 29, .label_row = 17}, // 37
    {.column = 45, .row = 18, .width = 1, .slot = 32, .mode = set, .label = "KMFDM", .label_column = 29, .label_row = 18}, // 38
    {.column = 45, .row = 19, .width = 1, .slot = 33, .mode = set, .label = "Aphex Twin", .label_column = 29, .label_row = 19}, // 39
    {.column = 45, .row = 20, .width = 1, .slot = 34, .mode = set, .label = "Metallica", .label_column = 29, .label_row = 20}, // 40
    {.column = 67, .row = 21, .width = 4, .slot = 35, .mode = set, .label = "How many months have you been a Mod/Wav/Voc Muscian?", .label_column = 13, .label_row = 21}, // 41
    {.column = 36, .row = 22, .width = 1, .slot = 36, .mode = set, .label = "Are you good at .Mods", .label_column = 13, .label_row = 22}, // 42
    {.column = 36, .row = 23, .width = 1, .slot = 37, .mode = set, .label = "Are you good at .Midi", .label_column = 13, .label_row = 23}, // 43
    {.column = 36, .row = 24, .width = 1, .slot = 38, .mode = set, .label = "Are you good at .Vocs", .label_column = 13, .label_row = 24}, // 44
};

// Page 3: the formats and habits; the time per track shares a "[..:..]" placeholder.
constexpr FieldEntry MuzPage3Fields[] = {
    {.column = 58, .row = 3, .width = 1, .slot = 39, .mode = set, .label = "Are you good at any other formats", .label_column = 23, .label_row = 3}, // 45
    {.column = 36, .row = 4, .width = 27, .slot = 40, .mode = set, .label = "If so what?", .label_column = 23, .label_row = 4}, // 46
    {.column = 42, .row = 5, .width = 4, .slot = 41, .mode = set, .label = "What are you most comftorable with", .label_column = 6, .label_row = 5}, // 47
    {.column = 71, .row = 5, .width = 1, .slot = 42, .mode = set, .label = "Do You Dig Sex?", .label_column = 54, .label_row = 5}, // 48
    {.column = 52, .row = 6, .width = 2, .slot = 43, .mode = set, .label = "How long do you spend working on each track?", .label_column = 6, .label_row = 6, .placeholder = time_hours}, // 49
    {.column = 55, .row = 6, .width = 2, .slot = 43, .mode = join, .placeholder = time_minutes}, // 50
    {.column = 58, .row = 7, .width = 3, .slot = 44, .mode = set, .label = "Do you work from scratch.. or do you need A topic?", .label_column = 6, .label_row = 7}, // 51
    {.column = 44, .row = 9, .width = 1, .slot = 45, .mode = set, .label = "Do you DRoP aCiD", .label_column = 26, .label_row = 9}, // 52
    {.column = 62, .row = 11, .width = 1, .slot = 46, .mode = set, .label = "Do You Have a Kick Ass Sound System For Your Computer?", .label_column = 6, .label_row = 11}, // 53
    {.column = 74, .row = 12, .width = 1, .slot = 47, .mode = set, .label = "Do you know any one better then you that would be willing to join?", .label_column = 6, .label_row = 12}, // 54
    {.column = 43, .row = 13, .width = 1, .slot = 48, .mode = set, .label = "Are you a lozer?", .label_column = 25, .label_row = 13}, // 55
    {.column = 54, .row = 14, .width = 1, .slot = 49, .mode = set, .label = "Are you cool enough for us?", .label_column = 25, .label_row = 14}, // 56
    {.column = 54, .row = 15, .width = 1, .slot = 50, .mode = set, .label = "Do you do any other drugs?", .label_column = 26, .label_row = 15}, // 57
    {.column = 27, .row = 17, .width = 14, .slot = 51, .mode = set, .label = "If so like what?", .label_column = 26, .label_row = 16}, // 58
    {.column = 27, .row = 18, .width = 14, .slot = 52, .mode = set}, // 59
    {.column = 27, .row = 19, .width = 14, .slot = 53, .mode = set}, // 60
    {.column = 52, .row = 20, .width = 1, .slot = 54, .mode = set, .label = "Could you make communism work?", .label_column = 20, .label_row = 20}, // 61
};

// Page 4: ten favourite bands under one question.
constexpr FieldEntry MuzPage4Fields[] = {
    {.column = 19, .row = 5, .width = 35, .slot = 55, .mode = set, .label = "Name Your 1o Favorite Band/Performerz", .label_column = 18, .label_row = 4}, // 62
    {.column = 19, .row = 6, .width = 35, .slot = 56, .mode = set}, // 63
    {.column = 19, .row = 7, .width = 35, .slot = 57, .mode = set}, // 64
    {.column = 19, .row = 8, .width = 35, .slot = 58, .mode = set}, // 65
    {.column = 19, .row = 9, .width = 35, .slot = 59, .mode = set}, // 66
    {.column = 19, .row = 10, .width = 35, .slot = 60, .mode = set}, // 67
    {.column = 19, .row = 11, .width = 35, .slot = 61, .mode = set}, // 68
    {.column = 19, .row = 12, .width = 35, .slot = 62, .mode = set}, // 69
    {.column = 19, .row = 13, .width = 35, .slot = 63, .mode = set}, // 70
    {.column = 19, .row = 14, .width = 35, .slot = 64, .mode = set}, // 71
};
// clang-format on

constexpr FormPage MuzPages[] = {
    {&MuzPage1, MuzPage1Fields},
    {&MuzPage2, MuzPage2Fields},
    {&MuzPage3, MuzPage3Fields},
    {&MuzPage4, MuzPage4Fields},
};

} // namespace

// The 65 is written by hand, not counted from the tables, and has to stay one above the last slot
// of page 4. The slots run on without a gap from page to page: 1-20, 21-38, 39-54 and 55-64, in
// the order of MuzPages. A new question at the end of page 4 would take slot 65 and push this
// number to 66; one put in earlier shifts every later slot as well as this number. A further part
// of an existing answer, marked join, changes neither.
const FormTable MuzForm{"MUZ", MuzPages, 65};
