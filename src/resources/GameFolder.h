#pragma once

#include "fileio/FileSystem.h"
#include "resources/KeyFile.h"

#include <optional>
#include <string>

namespace tw {

// The game folder of a talk table: the first folder, from the table's own upwards, that holds
// chitin.key (its name in any case). An enhanced edition keeps its table under lang/xx_YY/.
std::optional<std::string> findGameFolder(FileSystem& files, const std::string& tablePath);

// The path of the game's chitin.key, whatever the case of its name.
std::string keyPathOf(FileSystem& files, const std::string& gameFolder);

// The file of an archive that the KEY lists: its path as the KEY gives it, each part matched
// ignoring case, then the same under cache/ and CD1/..CD6/, each also with the extension of the
// other form (.bif or .cbf). None when no such file is there.
std::optional<std::string> findArchive(FileSystem& files, const std::string& gameFolder, const KeyArchive& archive);

// The game's override folder (its name in any case), where loose resources replace archived ones.
std::string overrideFolderOf(FileSystem& files, const std::string& gameFolder);

// The talk table of a game: dialog.tlk in its folder, otherwise the only lang/*/dialog.tlk. None
// when there is none, or several languages and so no one table.
std::optional<std::string> defaultTablePath(FileSystem& files, const std::string& gameFolder);

} // namespace tw
