// The form engine: shows a form's pages one after another, walks each page's field
// entries through the field editor and collects the answers in App.AnswerLines.
#pragma once

#include "form_table.h"

// The form of a menu item 0-3: MUZ, ART, CODE, LIT.
const FormTable& form_of_item(int menu_item);

// Runs the form of a menu item 0-3 to its end, then writes the application file
// unless Escape ended a field. Returns normally in every case.
void run_form(int menu_item);

// clear_screen, then the page image from the top-left cell.
void show_form_page(const CrunchedImage& image);
