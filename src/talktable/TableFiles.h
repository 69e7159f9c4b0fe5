#pragma once

#include "fileio/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>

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

// The female table: the texts the game shows to a female character, in its folder beside dialog.tlk.
inline constexpr std::string_view FemaleTableName = "dialogF.tlk";

// The table asked for as `tablePath`, found as tableFilesFor finds it; none when its folder holds
// no such file in any case. A folder that cannot be looked into may hold it: the path is then
// given, and reading it says why it cannot be read.
std::optional<std::string> findExistingTable(FileSystem& files, const std::string& tablePath);

} // namespace tw
