#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "talktable/TalkTable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

// Writes every entry whose PatchMark is 1, in ascending order, to the patch file at `path` (through
// a symbolic link, into the file it names), then clears those marks. On failure the reason is
// returned, no mark is cleared and a file already at `path` is as it was.
Result exportPatch(FileSystem& fileSystem, TalkTable& table, const std::string& path);

// The patch file of every entry whose PatchMark is 1, in ascending order; no mark changes.
std::string markedEntriesPatch(const TalkTable& table);

// Checks every record of a whole patch file, then applies them as ImportEntryText in file order
// would, in one pass. A file that is cut short or names an entry not below EntryCount is refused with
// the reason, and the table is as it was. `changedTexts` counts the records that changed an entry's
// bytes; `where` names the contents in reasons.
Result importPatchContents(TalkTable& table, std::string contents, const std::string& where,
                           std::size_t* changedTexts = nullptr);

// The same for the patch file at `path`, read whole.
Result importPatch(FileSystem& fileSystem, TalkTable& table, const std::string& path, std::size_t* changedTexts = nullptr);

} // namespace tw
