// The CODE form: its pages and field entries (being filled in).
#include "forms.h"

const FormTable CodeForm{"CODE", {}, 38};
