// The four application forms, one per kind of member, in menu order.
#pragma once

#include "form_table.h"

extern const FormTable MuzForm;
extern const FormTable ArtForm;
extern const FormTable CodeForm;
extern const FormTable LitForm;
