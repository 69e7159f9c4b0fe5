#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "resources/ResourceContents.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tw {

// Where a resource was read: "override" for a loose file, otherwise the archive's name as the KEY
// gives it.
inline const std::string OverrideOrigin = "override";

// One resource that a scan read. A copy in an archive that a loose file replaces is `replaced`:
// the game never reads it.
struct ScannedResource {
    std::string name;
    ResourceType type;
    std::string origin;
    bool replaced = false;
};

// What a scan could not read, counted, and said in words for each archive it concerns.
struct ScanReport {
    std::uint32_t read = 0;
    std::uint32_t unknownVersion = 0;
    std::uint32_t cutShort = 0;
    std::uint32_t notFound = 0; // in an archive that is missing or bad, or past its file table
    std::uint32_t listedTwice = 0;
    std::vector<std::string> problems;
};

// Told how many of the resources to read have been read, now and then while a scan goes on.
using ScanProgress = std::function<void(std::size_t done, std::size_t total)>;
using ResourceFound = std::function<void(const ScannedResource& resource, const ResourceContents& contents)>;

// Reads every resource of a read type that the game folder's chitin.key and override folder hold,
// loose files first, and gives each one's contents to `found`. A resource that cannot be read is
// counted in `report`, never a failure; a KEY that is missing or cannot be read is. Stops, refused,
// soon after `cancelled` becomes true.
Result scanGame(FileSystem& files, const std::string& gameFolder, const ResourceFound& found, ScanReport& report,
                const ScanProgress& progress, const std::atomic<bool>& cancelled);

// The reason a cancelled scan gives.
inline const std::string ScanCancelled = "Reading the game's resources was cancelled.";

} // namespace tw
