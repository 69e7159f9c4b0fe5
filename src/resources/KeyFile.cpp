/*
 * Parses chitin.key into its archive list and the places of the resources of read types.
 * parseKeyFile reads the header's counts and offsets, then fills the archives and then the
 * resources, in that order. A resource's archive number indexes the list the first step builds.
 * Each table's whole extent is checked before it is read, and any field past the end refuses the
 * parse.
 */
#include "resources/KeyFile.h"

#include "resources/ResourceBytes.h"

#include <map>
#include <utility>

namespace tw {
namespace {

// An archive record holds its name's offset at +4, the name's length at +8 and its location bits
// at +10. A resource record holds an 8-byte name, the type at +8 and a locator at +10.
constexpr std::uint32_t ArchiveRecordSize = 12;
constexpr std::uint32_t ResourceRecordSize = 14;

Result readArchives(ResourceBytes& bytes, std::uint32_t count, std::uint32_t offset, KeyFile& key)
{
    // The count is widened to 64 bits before multiplying, so a large count cannot wrap round and
    // pass the check.
    if (!bytes.holds(offset, std::uint64_t(count) * ArchiveRecordSize))
        return Result::refused("chitin.key is cut short: its archive table ends beyond the file.");
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + std::uint64_t(i) * ArchiveRecordSize;
        // The name lies elsewhere in the file, so the table check does not cover it. When the name
        // is out of range, slice gives an empty view and marks the bytes, and the next line then
        // refuses.
        const std::string_view name = bytes.slice(bytes.u32(at + 4), bytes.u16(at + 8));
        if (bytes.cutShort())
            return Result::refused("chitin.key is cut short: an archive's name lies beyond the file.");
        // The name is cut at its first NUL, and a name without a NUL is kept whole.
        key.archives.push_back({std::string(name.substr(0, name.find('\0'))), bytes.u16(at + 10)});
    }
    return Result::success();
}

Result readResources(ResourceBytes& bytes, std::uint32_t count, std::uint32_t offset, KeyFile& key)
{
    if (!bytes.holds(offset, std::uint64_t(count) * ResourceRecordSize))
        return Result::refused("chitin.key is cut short: its resource table ends beyond the file.");
    // This map takes each (name, type) pair to its slot in key.resources, to find a pair listed
    // again.
    std::map<std::pair<std::string, ResourceType>, std::size_t> placeOf;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + std::uint64_t(i) * ResourceRecordSize;
        const std::optional<ResourceType> type = readableType(bytes.u16(at + 8));
        // Records of types that are not read, such as an unknown code, are skipped and not
        // counted.
        if (!type)
            continue;
        const std::uint32_t locator = bytes.u32(at + 10);
        // The archive number is the locator's top 12 bits and the file index its low 14 bits. For
        // example, 0x00300005 gives archive 3 and file 5, and bits 14 to 19 are dropped.
        KeyResource resource {bytes.resref(at), *type, locator >> 20, locator & 0x3FFF};
        // A repeated pair overwrites the earlier slot, so it keeps its first position in the list
        // but its last location.
        const auto [place, isNew] = placeOf.try_emplace({resource.name, resource.type}, key.resources.size());
        if (isNew) {
            key.resources.push_back(std::move(resource));
        } else {
            key.resources[place->second] = std::move(resource);
            ++key.listedTwice;
        }
    }
    return Result::success();
}

} // namespace

Result parseKeyFile(std::string_view fileBytes, KeyFile& key)
{
    // The key is emptied first, so no archives or resources stay from an earlier call. A refused
    // parse may still leave the archives read so far.
    key = KeyFile();
    ResourceBytes bytes(fileBytes);
    if (!bytes.startsWith("KEY V1  "))
        return Result::refused("chitin.key is not a KEY V1 file.");
    const std::uint32_t archiveCount = bytes.u32(0x08);
    const std::uint32_t resourceCount = bytes.u32(0x0C);
    const std::uint32_t archiveOffset = bytes.u32(0x10);
    const std::uint32_t resourceOffset = bytes.u32(0x14);
    // The four header fields are read first and cut short is checked once, since a short header
    // reads each missing field as 0.
    if (bytes.cutShort())
        return Result::refused("chitin.key is cut short: its header is incomplete.");
    TW_TRY(readArchives(bytes, archiveCount, archiveOffset, key));
    return readResources(bytes, resourceCount, resourceOffset, key);
}

} // namespace tw
