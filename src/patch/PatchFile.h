#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "patch/PatchRecord.h"
#include "talktable/TalkTable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Writes every entry whose PatchMark is 1, in ascending order, to the patch file at `path` (through
// a symbolic link, into the file it names), then clears those marks. On failure the reason is
// returned, no mark is cleared and a file already at `path` is as it was.
Result exportPatch(FileSystem& fileSystem, TalkTable& table, const std::string& path);

// The patch file of every entry whose PatchMark is 1, in ascending order; no mark changes.
std::string markedEntriesPatch(const TalkTable& table);

// The changes that a whole patch file makes, in file order, with the file's bytes, in which their
// texts lie: whatever takes the changes holds the bytes too. Only a session applies them.
struct PatchChanges {
    std::shared_ptr<const std::string> bytes;
    std::vector<PatchRecord> records;
};

// Checks every record of a whole patch file and gives back the changes it makes. A file that is cut
// short or names an entry not below `entryCount` is refused with the reason. `where` names the
// contents in reasons.
Result readPatchChanges(std::string contents, const std::string& where, std::uint32_t entryCount,
                        PatchChanges& changes);
// The same for the patch file at `path`, read whole.
Result readPatchFileChanges(FileSystem& fileSystem, const std::string& path, std::uint32_t entryCount,
                            PatchChanges& changes);

} // namespace tw
