#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "talktable/TalkTable.h"

#include <string>

namespace tw {

// Writes every entry whose PatchMark is 1, in ascending order, to the patch file at `path` (through
// a symbolic link, into the file it names), then clears those marks. On failure the reason is
// returned, no mark is cleared and a file already at `path` is as it was.
Result exportPatch(FileSystem& fileSystem, TalkTable& table, const std::string& path);

// Reads the patch file at `path` whole, checks every record, then applies them in file order
// through ImportEntryText. A file that is cut short or names an entry not below EntryCount is
// refused with the reason, and the table is as it was.
Result importPatch(FileSystem& fileSystem, TalkTable& table, const std::string& path);

} // namespace tw
