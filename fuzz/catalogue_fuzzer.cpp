// Any set of file names is listed with twelve-character Names that are all different
// and lead back to their own files: disk_name_of gives the real name and read_sauce
// finds the record of that very file.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "sauce_reader.h"

namespace {

constexpr const char* Extensions[] = {".NFO", ".ans", ".Lit"};

// Lines of the input become names: "/" and NUL cannot be in a name, and a name must
// leave room for its extension.
std::vector<std::string> names_from(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> names;
    std::string name;
    for (std::size_t i = 0; i <= size && names.size() < 60; ++i) {
        if (i == size || data[i] == '\n') {
            if (!name.empty() && name.size() <= 250) {
                name += Extensions[static_cast<unsigned char>(name[0]) % 3];
                names.push_back(name);
            }
            name.clear();
        } else if (data[i] != '/' && data[i] != 0) {
            name += static_cast<char>(data[i]);
        }
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/zol-catalogue-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry);
    // each file's record carries the first bytes of its own name as the title
    for (const std::string& name : names_from(data, size)) {
        std::string record(128, ' ');
        record.replace(0, 5, "SAUCE");
        record.replace(7, std::min<std::size_t>(name.size(), 35), name.substr(0, 35));
        std::ofstream(name, std::ios::binary) << record;
    }
    Releases = CatalogueState{};
    build_catalogue();
    std::set<std::string> shown;
    for (int slot = 1; !catalogue_slot(slot).Name.empty(); ++slot) {
        const CatalogueEntry& entry = catalogue_slot(slot);
        if (entry.Name.size() != NameWidth) __builtin_trap();
        if (entry.DiskName.empty()) continue; // a kind without files
        if (!shown.insert(std::string(entry.Name.view())).second) __builtin_trap();
        if (disk_name_of(entry.Name.view()) != entry.DiskName.view()) __builtin_trap();
        if (!read_sauce(entry.Name.view())) __builtin_trap();
        std::string expected_title(entry.DiskName.view().substr(0, 32));
        expected_title.resize(32, ' ');
        if (entry.Title.view() != expected_title) __builtin_trap(); // the record of this very file
    }
    return 0;
}
