// The form engine over a form's table: Escape flashes the remaining pages and writes
// nothing, joined parts (city and state, times) run together, and slots above the
// terminator keep earlier answers.
#include <gtest/gtest.h>

#include <string>

#include "app_reset.h"
#include "app_state.h"
#include "form_engine.h"
#include "form_keys.h"
#include "forms.h"
#include "images.h"
#include "screen_test.h"
#include "temp_directory.h"
#include "uncrunch.h"

namespace {

constexpr int Muz = 0;

class FormEngineTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        reset_app_state();
    }
    static std::string slot(int n) { return std::string(App.AnswerLines[n].view()); }
    TempDirectory directory;
};

TEST_F(FormEngineTest, EscapeFlashesTheRemainingPagesAndWritesNothing)
{
    for (int n = 1; n < AnswerSlots; ++n) App.AnswerLines[n].assign("earlier");
    type_keys("Dead\x1b");
    run_form(Muz);
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_EQ(slot(1), "Dead\x1b");
    // every later field returned at once: set slots emptied, joins left alone
    EXPECT_EQ(slot(2), "");
    EXPECT_EQ(slot(4), "");
    EXPECT_EQ(slot(64), "");
    EXPECT_EQ(slot(65), TerminatorLine);
    EXPECT_EQ(App.FormKind.view(), "MUZ");
    EXPECT_EQ(App.KeyFlags.escape, 1);
    EXPECT_TRUE(directory.names().empty());
    // the last page was drawn all the same
    TextPage last{};
    last.fill(TextCell{32, Screen.CurrentAttribute});
    uncrunch(MuzPage4.bytes, last);
    EXPECT_EQ(Screen.Page, last);
}

TEST_F(FormEngineTest, JoinedPartsRunTogetherAndEscapeKeepsWhatWasTyped)
{
    struct Case {
        const char* name;
        std::string phone_keys; // the voice phone's three parts, entries 4-6
        std::string slot4;
        bool escape;
    };
    const std::vector<Case> cases = {
        {"full parts give ten digits", "555\r123\r4567\r", "5551234567", false},
        {"a short part keeps its 13 between the parts", "55\r123\r4567\r", "55\r1234567", false},
        {"Escape in the second part", "555\r12\x1b", "55512\x1b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_app_state();
        // handle, abbreviation, real name, then the phone; every field after it left
        // with Enter (or skipped after the Escape). A full field still waits for Enter.
        type_keys("h\r--\rr\r" + c.phone_keys);
        if (!c.escape) type_keys(std::string(static_cast<std::size_t>(field_count(MuzForm) - 6), '\r'));
        run_form(Muz);
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_EQ(slot(4), c.slot4);
        EXPECT_EQ(slot(5), c.escape ? "" : "\r");
    }
}

TEST_F(FormEngineTest, CityStateAndTimeAreJoinedFromTheirParts)
{
    type_keys(form_keys(MuzForm, [](const FieldEntry& entry, int n) -> std::string {
        switch (n + 1) { // entry numbers as the table counts them
        case 18: return "Brno\r";
        case 19: return "CZ\r";
        case 20: return "Czechia\r";
        case 49: return "02\r";
        case 50: return "30\r";
        default: return entry.width == 1 ? "y\r" : "\r";
        }
    }));
    run_form(Muz);
    EXPECT_EQ(slot(14), "Brno\rCZCzechia\r");
    EXPECT_EQ(slot(43), "0230");
}

TEST_F(FormEngineTest, SlotsAboveTheTerminatorKeepEarlierAnswers)
{
    App.AnswerLines[65].assign("from an earlier form");
    for (const FormTable* form : {&ArtForm, &CodeForm, &LitForm}) {
        if (form->pages.empty()) continue; // a table still being filled in
        SCOPED_TRACE(form->kind);
        const int item = form == &ArtForm ? 1 : form == &CodeForm ? 2 : 3;
        type_keys("\x1b");
        run_form(item);
        EXPECT_EQ(App.FormKind.view(), form->kind);
        EXPECT_EQ(slot(form->terminator_slot), TerminatorLine);
        EXPECT_EQ(slot(65), "from an earlier form");
    }
}

} // namespace
