#pragma once

#include "base/Result.h"
#include "resources/ResourceType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One archive that chitin.key lists: its name as the KEY gives it (backslashes, any case) and the
// bits that say in which folders it may lie.
struct KeyArchive {
    std::string name;
    std::uint16_t locations = 0;
};

// One resource the KEY places in an archive, of a type that is read.
struct KeyResource {
    std::string name; // upper case
    ResourceType type;
    std::uint32_t archive;   // index into KeyFile::archives
    std::uint32_t fileIndex; // the entry's number in that archive's file table
};

// What chitin.key says: the archives, and where each resource of a read type is. A (name, type)
// pair listed twice keeps its last place, and is counted.
struct KeyFile {
    std::vector<KeyArchive> archives;
    std::vector<KeyResource> resources;
    std::uint32_t listedTwice = 0;
};

// Reads the bytes of a KEY V1; refused when they are no KEY V1 or its tables are cut short.
Result parseKeyFile(std::string_view bytes, KeyFile& key);

} // namespace tw
