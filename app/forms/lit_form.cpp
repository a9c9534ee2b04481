// The LIT form: its pages and field entries (being filled in).
#include "forms.h"

const FormTable LitForm{"LIT", {}, 33};
