#pragma once

// A small game folder made for a test or a benchmark: chitin.key, its archives in each form
// (plain, block-compressed, whole-file compressed) and loose files in override/.
#include "support/GameResources.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <zlib.h>

namespace tw::testing {

enum class ArchiveForm { Plain, BlockCompressed, WholeCompressed };

struct ArchivedResource {
    std::string name;
    ResourceType type;
    std::string bytes;
};

struct GameArchive {
    std::string keyName; // as chitin.key names it, e.g. "data\\Dialogs.bif"
    std::string fileName; // where it is written, relative to the game folder ("/" between the parts)
    ArchiveForm form = ArchiveForm::Plain;
    std::vector<ArchivedResource> resources;
    bool tableFirst = false; // the file table before the data rather than after it
};

inline std::string zlibStream(std::string_view bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string stream(size, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    stream.resize(size);
    return stream;
}

// A plain BIFF V1 of these resources, file index n for the n-th, their data before the file table
// or after it.
inline std::string biffBytes(const std::vector<ArchivedResource>& resources, bool tableFirst = false)
{
    ResourceWriter biff("BIFFV1  ", 0x14);
    const std::size_t tableSize = 16 * resources.size();
    std::size_t at = 0x14 + (tableFirst ? tableSize : 0);
    std::vector<std::size_t> offsets;
    for (const ArchivedResource& resource : resources) {
        offsets.push_back(at);
        biff.put(at, resource.bytes);
        at += resource.bytes.size();
    }
    if (tableFirst)
        at = 0x14;
    biff.u32(0x08, std::uint32_t(resources.size())).u32(0x0C, 0).u32(0x10, std::uint32_t(at));
    for (std::size_t n = 0; n < resources.size(); ++n) {
        const std::size_t entry = at + 16 * n;
        // The high bits of a stored locator may repeat the archive's index; only the low 14 count.
        biff.u32(entry, std::uint32_t((7u << 20) | n)).u32(entry + 4, std::uint32_t(offsets[n]))
            .u32(entry + 8, std::uint32_t(resources[n].bytes.size())).u16(entry + 12, std::uint16_t(resources[n].type))
            .u16(entry + 14, 0);
    }
    return biff.bytes();
}

// The BIFF in blocks of `blockSize` bytes, each a zlib stream of its own.
inline std::string blockCompressed(std::string_view biff, std::size_t blockSize = 8192)
{
    ResourceWriter bifc("BIFCV1.0", 12);
    bifc.u32(0x08, std::uint32_t(biff.size()));
    std::string bytes = bifc.bytes();
    for (std::size_t at = 0; at < biff.size(); at += blockSize) {
        const std::string_view block = biff.substr(at, blockSize);
        const std::string stream = zlibStream(block);
        ResourceWriter sizes("", 8);
        sizes.u32(0, std::uint32_t(block.size())).u32(4, std::uint32_t(stream.size()));
        bytes += sizes.bytes() + stream;
    }
    return bytes;
}

// The BIFF as one zlib stream after its name.
inline std::string wholeCompressed(std::string_view biff, std::string_view name)
{
    const std::string stream = zlibStream(biff);
    ResourceWriter cbf("BIF V1.0", 12);
    cbf.u32(0x08, std::uint32_t(name.size() + 1)).put(12, name).put(12 + name.size(), std::string(1, '\0'));
    const std::size_t sizes = 12 + name.size() + 1;
    cbf.u32(sizes, std::uint32_t(biff.size())).u32(sizes + 4, std::uint32_t(stream.size())).put(sizes + 8, stream);
    return cbf.bytes();
}

inline std::string archiveFileBytes(const GameArchive& archive)
{
    const std::string biff = biffBytes(archive.resources, archive.tableFirst);
    switch (archive.form) {
    case ArchiveForm::Plain: return biff;
    case ArchiveForm::BlockCompressed: return blockCompressed(biff);
    case ArchiveForm::WholeCompressed: return wholeCompressed(biff, archive.keyName);
    }
    return biff;
}

// A KEY V1 that lists the archives and places each one's n-th resource at file index n.
inline std::string keyBytes(const std::vector<GameArchive>& archives)
{
    std::size_t resourceCount = 0;
    for (const GameArchive& archive : archives)
        resourceCount += archive.resources.size();
    const std::size_t archivesAt = 0x18;
    std::size_t namesAt = archivesAt + 12 * archives.size();
    ResourceWriter key("KEY V1  ", 0x18);
    key.u32(0x08, std::uint32_t(archives.size())).u32(0x0C, std::uint32_t(resourceCount)).u32(0x10, std::uint32_t(archivesAt));
    for (std::size_t a = 0; a < archives.size(); ++a) {
        const std::string& name = archives[a].keyName;
        key.u32(archivesAt + 12 * a, 0).u32(archivesAt + 12 * a + 4, std::uint32_t(namesAt))
            .u16(archivesAt + 12 * a + 8, std::uint16_t(name.size() + 1)).u16(archivesAt + 12 * a + 10, 1);
        key.put(namesAt, name).put(namesAt + name.size(), std::string(1, '\0'));
        namesAt += name.size() + 1;
    }
    key.u32(0x14, std::uint32_t(namesAt));
    std::size_t at = namesAt;
    for (std::size_t a = 0; a < archives.size(); ++a) {
        for (std::size_t n = 0; n < archives[a].resources.size(); ++n) {
            key.resref(at, archives[a].resources[n].name).u16(at + 8, std::uint16_t(archives[a].resources[n].type))
                .u32(at + 10, std::uint32_t(a << 20 | n));
            at += 14;
        }
    }
    return key.bytes();
}

// A game folder described by its archives and loose files, written where a test asks.
struct GameFolderBuilder {
    std::vector<GameArchive> archives;
    std::vector<std::pair<std::string, std::string>> looseFiles; // name in override/, bytes
    std::string keyName = "chitin.key";
    std::string overrideName = "override";

    GameFolderBuilder& archive(GameArchive archive)
    {
        archives.push_back(std::move(archive));
        return *this;
    }
    GameFolderBuilder& loose(std::string name, std::string bytes)
    {
        looseFiles.emplace_back(std::move(name), std::move(bytes));
        return *this;
    }

    void writeTo(const std::string& folder) const
    {
        std::filesystem::create_directories(folder);
        writeFile(folder + "/" + keyName, keyBytes(archives));
        for (const GameArchive& archive : archives) {
            const std::string path = folder + "/" + archive.fileName;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            writeFile(path, archiveFileBytes(archive));
        }
        if (!looseFiles.empty())
            std::filesystem::create_directories(folder + "/" + overrideName);
        for (const auto& [name, bytes] : looseFiles)
            writeFile(folder + "/" + overrideName + "/" + name, bytes);
    }
};

} // namespace tw::testing
