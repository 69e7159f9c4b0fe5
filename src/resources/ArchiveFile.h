#pragma once

#include "base/Result.h"
#include "fileio/ExclusiveFile.h"
#include "fileio/FileSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

// One archive of resources read from its file. A plain BIFF V1 is read only where its header, its
// file table and the resources asked for lie, so that the graphics and sounds that fill most of a
// game's archives are never read; a compressed one is inflated whole when it is opened.
class ArchiveFile {
public:
    // The bytes of one resource, or empty with `cutShort` when the archive ends inside it.
    using ResourceVisit = std::function<void(std::uint32_t fileIndex, std::string_view bytes, bool cutShort)>;

    ArchiveFile(FileSystem& files, std::string path);

    // Reads the header and the file table. Refused when the file is no archive of a known form,
    // is cut short before its table ends, or holds a bad compressed stream.
    Result open();
    // Whether the file table has an entry for this file index (the low 14 bits of a locator).
    bool holds(std::uint32_t fileIndex) const { return entries_.contains(fileIndex); }
    // Reads the resources with these file indices (each one the table holds), in the order in
    // which they lie in the archive.
    Result read(const std::vector<std::uint32_t>& fileIndices, const ResourceVisit& visit);

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t size;
    };

    // The `count` bytes from `offset`, fewer when the archive ends sooner.
    Result bytesAt(std::uint64_t offset, std::uint64_t count, std::string& bytes);
    Result readTable(std::string_view header);

    FileSystem& files_;
    std::string path_;
    ExclusiveFile file_;
    std::uint64_t position_ = 0;
    bool inflated_ = false;
    std::string inflatedBytes_;
    std::unordered_map<std::uint32_t, Entry> entries_;
};

} // namespace tw
