// The ART form: its pages and field entries (being filled in).
#include "forms.h"

const FormTable ArtForm{"ART", {}, 45};
