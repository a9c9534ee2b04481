// Keys that answer every field of a form in entry order, for tests that run whole
// forms: answer(entry, n) gives the keys of field n (0-based over the whole form).
#pragma once

#include <string>

#include "form_table.h"

template <class Answer>
std::string form_keys(const FormTable& form, Answer answer)
{
    std::string keys;
    int n = 0;
    for (const FormPage& page : form.pages)
        for (const FieldEntry& entry : page.fields) keys += answer(entry, n++);
    return keys;
}

inline int field_count(const FormTable& form)
{
    int count = 0;
    for (const FormPage& page : form.pages) count += static_cast<int>(page.fields.size());
    return count;
}
