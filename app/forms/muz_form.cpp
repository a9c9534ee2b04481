// The MUZ form: its pages and field entries (being filled in).
#include "forms.h"

const FormTable MuzForm{"MUZ", {}, 65};
