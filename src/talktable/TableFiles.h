#pragma once

#include "fileio/FileSystem.h"

#include <string>

namespace tw {

// The files that a load or a write of a table uses.
struct TableFiles {
    std::string table;
    std::string backup;
};

// The table asked for as `tablePath` (a file system path, dialog.tlk in its folder) and the backup
// beside it, as Windows' file services find them whatever the letter case of their names on disk:
// DIALOG.TLK when the folder holds no dialog.tlk, and an existing DIALOG.BAK as the backup. A name
// found in no case is used as asked.
TableFiles tableFilesFor(FileSystem& files, const std::string& tablePath);

} // namespace tw
