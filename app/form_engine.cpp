// The form engine. An Escape does not stop the walk: escape stays set, so every later
// field returns at once and every remaining page is still drawn, and only the end of
// the walk looks at the flag to decide whether the file is written.
#include "form_engine.h"

#include <array>

#include "app_state.h"
#include "application_file.h"
#include "field_editor.h"
#include "forms.h"
#include "text_screen.h"

namespace {

const std::array<const FormTable*, 4> Forms = {&MuzForm, &ArtForm, &CodeForm, &LitForm};

void take_answer(const FieldEntry& entry)
{
    ShortText& slot = App.AnswerLines[entry.slot];
    if (entry.mode == FieldMode::set)
        slot = App.FieldText;
    else
        slot.append(App.FieldText); // cut at 255 by the text itself
}

} // namespace

const FormTable& form_of_item(int menu_item) { return *Forms.at(menu_item); }

void show_form_page(const CrunchedImage& image)
{
    clear_screen();
    show_image(image);
}

void run_form(int menu_item)
{
    const FormTable& form = form_of_item(menu_item);
    for (const FormPage& page : form.pages) {
        show_form_page(*page.image);
        for (const FieldEntry& entry : page.fields) {
            App.FieldColumn = entry.column;
            App.FieldRow = entry.row;
            App.FieldWidth = entry.width;
            edit_field();
            take_answer(entry);
            App.FieldText.clear();
        }
    }
    App.AnswerLines[form.terminator_slot].assign(TerminatorLine);
    App.FormKind.assign(form.kind);
    if (!App.KeyFlags.escape) write_application();
}
