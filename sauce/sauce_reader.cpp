#include "sauce_reader.h"

#include <unistd.h>

#include <algorithm>

#include "regular_file.h"

namespace {

constexpr std::string_view SauceId = "SAUCE";

// The file's last bytes, as many as the record has, or fewer when the file is shorter
// or its reading fails.
std::span<const std::uint8_t> read_file_end(int fd, SauceRecord& buffer)
{
    if (lseek(fd, -static_cast<off_t>(buffer.size()), SEEK_END) < 0) return {};
    const long got = read_up_to(fd, buffer);
    return {buffer.data(), got < 0 ? 0 : static_cast<std::size_t>(got)};
}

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

bool read_sauce(std::string_view name)
{
    reset_sauce_reader();
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.empty()) return false;
    int error = 0;
    const FileDescriptor file = open_regular_file(name, error);
    if (!file.is_open()) return false;
    SauceRecord end{};
    return sauce_record_of(read_file_end(file.fd, end), Sauce.Record);
}
