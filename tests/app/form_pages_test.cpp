// Holds every form's page images against its table: the field editor draws over the
// dots the image shows, Backspace restores them in the image's colour, and the user
// reads each question where the table says it is.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "forms.h"
#include "text_screen.h"
#include "decoded_image.h"
#include "uncrunch.h"

namespace {

// The characters the image must show directly left and right of one part of a field.
struct Around {
    char before; // 0: not checked (drawn by the part before)
    char after;  // 0: nothing is drawn after this part
};

Around around(Placeholder placeholder)
{
    // Neighbouring parts share the character between them. A phone number reads
    // (area)exchange-number, so the ')' is expected both after the area and before the exchange; a
    // time reads [hours:minutes] with a shared ':'.
    switch (placeholder) {
    case Placeholder::brackets: return {'[', ']'};
    case Placeholder::phone_area: return {'(', ')'};
    case Placeholder::phone_exchange: return {')', '-'};
    case Placeholder::phone_number: return {'-', 0};
    case Placeholder::time_hours: return {'[', ':'};
    case Placeholder::time_minutes: return {':', ']'};
    }
    // Reached for a value that matches no case; both members are then 0 and neither side is
    // checked.
    return {};
}


void check_placeholder(const TextPage& page, const FieldEntry& entry)
{
    const Around expected = around(entry.placeholder);
    for (int i = 0; i < entry.width; ++i) {
        // An entry with an empty blank shows dots. Otherwise blank supplies one character for each
        // place, so it must be at least width characters long.
        const char shown = entry.blank.empty() ? '.' : entry.blank[static_cast<std::size_t>(i)];
        const TextCell& cell = at(page, entry.column + i, entry.row);
        EXPECT_EQ(cell.character, shown) << "place " << i + 1;
        EXPECT_EQ(cell.attribute, 0x08) << "place " << i + 1;
    }
    // The two columns just outside the field: for column 14 and width 4 the places are 14 to 17,
    // and the neighbours are 13 and 18.
    for (const auto& [column, character] : {std::pair{entry.column - 1, expected.before},
                                            std::pair{entry.column + entry.width, expected.after}}) {
        if (character == 0) continue;
        EXPECT_EQ(at(page, column, entry.row).character, character) << "column " << column;
        EXPECT_EQ(at(page, column, entry.row).attribute, 0x08) << "column " << column;
    }
}

// The first label character takes fade[0], the second fade[1] and the rest fade[2]. With {15, 7,
// 8} a five-letter label is expected as 15, 7, 8, 8, 8.
void check_label(const TextPage& page, const FieldEntry& entry, const std::array<int, 3>& fade)
{
    for (std::size_t i = 0; i < entry.label.size(); ++i) {
        const TextCell& cell = at(page, entry.label_column + static_cast<int>(i), entry.label_row);
        // char may be signed, so without the cast a label byte above 127 could turn negative and
        // never equal the unsigned cell character.
        EXPECT_EQ(cell.character, static_cast<std::uint8_t>(entry.label[i])) << "label character " << i + 1;
        // The mask keeps the foreground colour; the background of a label is not checked.
        EXPECT_EQ(cell.attribute & 0x0F, fade[std::min<std::size_t>(i, 2)]) << "label character " << i + 1;
    }
}

// The codes 32, 0 and 255 all show an empty glyph, so what counts is that the background is black.
// The foreground colour and the top attribute bit are ignored.
bool blank(const TextCell& cell)
{
    return (cell.character == 32 || cell.character == 0 || cell.character == 255) && (cell.attribute & 0x70) == 0;
}

TEST(FormPages, ImagesShowEveryFieldOfTheirTables)
{
    for (const FormTable* form : {&MuzForm, &ArtForm, &CodeForm, &LitForm}) {
        SCOPED_TRACE(form->kind);
        // the programmers' pages draw their questions in green
        const std::array<int, 3> fade = form->kind == "CODE" ? std::array{10, 2, 8} : std::array{15, 7, 8};
        int page_number = 0;
        for (const FormPage& form_page : form->pages) {
            ++page_number;
            SCOPED_TRACE("page " + std::to_string(page_number));
            const TextPage page = decoded(*form_page.image);
            for (const FieldEntry& entry : form_page.fields) {
                SCOPED_TRACE("field at " + std::to_string(entry.column) + "," + std::to_string(entry.row));
                check_placeholder(page, entry);
                // Entries without a label have just their placeholder checked.
                if (!entry.label.empty()) check_label(page, entry, fade);
            }
            // the ART form's second page closes its box on the last row
            if (form->kind == "ART" && page_number == 2) continue;
            for (int column = 1; column <= ScreenColumns; ++column)
                EXPECT_TRUE(blank(at(page, column, ScreenRows))) << "row 25, column " << column;
        }
    }
}

TEST(FormPages, EverySlotBeforeTheTerminatorIsFilledOnce)
{
    for (const FormTable* form : {&MuzForm, &ArtForm, &CodeForm, &LitForm}) {
        if (form->pages.empty()) continue; // a table still being filled in
        SCOPED_TRACE(form->kind);
        // Kept across all pages of a form, so a slot set on two different pages is caught as well.
        std::set<int> set_slots;
        for (const FormPage& page : form->pages) {
            // Starts again on each page, which is why a join cannot continue a slot from the page
            // before.
            const FieldEntry* previous = nullptr;
            for (const FieldEntry& entry : page.fields) {
                SCOPED_TRACE("slot " + std::to_string(entry.slot));
                EXPECT_GE(entry.slot, 1);
                EXPECT_LT(entry.slot, form->terminator_slot);
                EXPECT_GE(entry.width, 1);
                // no field reaches column 80, so its redraw never wraps
                EXPECT_LT(entry.column + entry.width - 1, ScreenColumns);
                if (entry.mode == FieldMode::set) {
                    // insert() reports false in second when the slot is already in the set.
                    EXPECT_TRUE(set_slots.insert(entry.slot).second) << "set twice";
                } else {
                    // This has to be an ASSERT: it leaves the test before the next line would
                    // dereference a null pointer.
                    ASSERT_NE(previous, nullptr) << "a join opens its page";
                    EXPECT_EQ(previous->slot, entry.slot) << "a join follows a part of its own slot";
                }
                // Joins are remembered too, so a chain passes: a set of slot 4 followed by two
                // joins to slot 4.
                previous = &entry;
            }
        }
        // The set holds distinct slots, each checked above to lie from 1 to terminator_slot - 1,
        // so a matching count means that none is missing. With a terminator at 65 there must be
        // 64.
        EXPECT_EQ(static_cast<int>(set_slots.size()), form->terminator_slot - 1);
    }
}

} // namespace
