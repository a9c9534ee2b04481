/*
 * Tests the last 128 bytes of some content for the identifier. read_sauce goes from a name to an
 * open file and its source, read_sauce_record from a source to its tail, and sauce_record_of
 * judges the bytes.
 */
#include "sauce_reader.h"

#include <algorithm>

#include "regular_file.h"

namespace {

constexpr std::string_view SauceId = "SAUCE";

} // namespace

void reset_sauce_reader() { Sauce.Record.fill(0); }

bool sauce_record_of(std::span<const std::uint8_t> file_end, SauceRecord& record)
{
    if (file_end.size() < record.size()) {
        record.fill(0);
        return false;
    }
    std::copy(file_end.end() - static_cast<std::ptrdiff_t>(record.size()), file_end.end(), record.begin());
    // nothing but the identifier is examined: not the version, not the types
    return std::string_view(reinterpret_cast<const char*>(record.data()), SauceId.size()) == SauceId;
}

bool read_sauce_record(const SizedSource& source, SauceRecord& record)
{
    SauceRecord end{};
    return sauce_record_of(read_tail(source, end), record);
}

bool read_sauce(std::string_view name)
{
    // Cleared before the name is looked at, so that an empty name or a failed open does not leave
    // the previous file's record in place.
    reset_sauce_reader();
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.empty()) return false;
    int error = 0;
    const FileDescriptor file = open_regular_file(name, error);
    if (!file.is_open()) return false;
    return read_sauce_record(sized_file_source(file.fd), Sauce.Record);
}
