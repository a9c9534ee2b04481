// The form tool: prints the field table of one application form as JSON, so that the
// scripts under tools/art/ draw a form's page images around the very fields the form
// engine walks, with no second copy of the table to keep in step.
//
//   form_fields KIND     KIND: MUZ, ART, CODE or LIT (either case)
//
// The output is {"kind", "terminator_slot", "pages": [[field, ...], ...]}, one list of
// fields per page in entry order, each field with the members of FieldEntry by name.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "forms.h"

namespace {

std::string_view mode_name(FieldMode mode) { return mode == FieldMode::set ? "set" : "join"; }

std::string_view placeholder_name(Placeholder placeholder)
{
    switch (placeholder) {
    case Placeholder::brackets: return "brackets";
    case Placeholder::phone_area: return "phone_area";
    case Placeholder::phone_exchange: return "phone_exchange";
    case Placeholder::phone_number: return "phone_number";
    case Placeholder::time_hours: return "time_hours";
    case Placeholder::time_minutes: return "time_minutes";
    }
    return "brackets";
}

// A JSON string of a table text: the texts are ASCII, and anything else is escaped
// byte by byte, so the output is always valid JSON.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string field_json(const FieldEntry& entry)
{
    return "{\"column\": " + std::to_string(entry.column) + ", \"row\": " + std::to_string(entry.row) +
           ", \"width\": " + std::to_string(entry.width) + ", \"slot\": " + std::to_string(entry.slot) +
           ", \"mode\": " + quoted(mode_name(entry.mode)) + ", \"label\": " + quoted(entry.label) +
           ", \"label_column\": " + std::to_string(entry.label_column) +
           ", \"label_row\": " + std::to_string(entry.label_row) +
           ", \"placeholder\": " + quoted(placeholder_name(entry.placeholder)) + ", \"blank\": " + quoted(entry.blank) +
           "}";
}

std::string form_json(const FormTable& form)
{
    std::string out = "{\"kind\": " + quoted(form.kind) +
                      ", \"terminator_slot\": " + std::to_string(form.terminator_slot) + ", \"pages\": [";
    for (std::size_t p = 0; p < form.pages.size(); ++p) {
        out += p == 0 ? "\n  [" : ",\n  [";
        const auto& fields = form.pages[p].fields;
        for (std::size_t f = 0; f < fields.size(); ++f) out += (f == 0 ? "\n    " : ",\n    ") + field_json(fields[f]);
        out += "\n  ]";
    }
    return out + "\n]}\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::string kind = argc == 2 ? argv[1] : "";
    for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const FormTable* form : {&MuzForm, &ArtForm, &CodeForm, &LitForm}) {
        if (form->kind != kind) continue;
        std::fputs(form_json(*form).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::fputs("usage: form_fields MUZ|ART|CODE|LIT\n", stderr);
    return 2;
}
