// The one text-entry routine of the application: typed bytes cover a field's dotted
// placeholder from the left, Backspace puts a dot back, Enter or Escape ends it.
#pragma once

#include <cstdint>

// Edits App.FieldText in the field at App.FieldColumn, App.FieldRow of App.FieldWidth
// places until Enter or Escape. Returns at once, reading no key, while escape is set.
void edit_field();

// What one key byte does to the field: Backspace removes the last character and
// restores its dot, any other byte is stored and drawn while there is room.
void field_key(std::uint8_t key);
