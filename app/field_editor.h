// The one text-entry routine of the application: typed bytes cover a field's dotted
// placeholder from the left, Backspace puts a dot back, Enter or Escape ends it.
#pragma once

// Edits App.FieldText in the field at App.FieldColumn, App.FieldRow of App.FieldWidth
// places until Enter or Escape. Returns at once, reading no key, while escape is set.
void edit_field();
