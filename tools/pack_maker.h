// A small ZIP maker for tests (libarchive's writer): members of any name, regular files
// stored or deflated, directories, symbolic links, and members encrypted with the
// traditional ZIP cipher, in one pack. libarchive takes its options per pack, so each
// member is written as a pack of its own and the packs are joined into one, their
// central directories after all the members, as one ZIP writer would lay them.
#pragma once

#include <string>
#include <vector>

struct PackEntry {
    enum class Kind { file, directory, symlink };
    std::string name;
    std::string bytes; // a file's content, a link's target
    Kind kind = Kind::file;
    bool stored = false;    // no compression
    bool encrypted = false; // the traditional ZIP cipher, passphrase "zol"
};

// The pack's bytes; empty when libarchive refuses an entry.
std::string pack_bytes(const std::vector<PackEntry>& entries);
