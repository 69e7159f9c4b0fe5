/*
 * Maps a table path to the names its files actually have on disk, matching them in any letter
 * case.
 */
#include "talktable/TableFiles.h"

#include "fileio/NameIgnoringCase.h"
#include "talktable/TalkTableFile.h"

namespace tw {

TableFiles tableFilesFor(FileSystem& files, const std::string& tablePath)
{
    return {findIgnoringCase(files, tablePath), findIgnoringCase(files, backupPathFor(tablePath))};
}

std::optional<std::string> findExistingTable(FileSystem& files, const std::string& tablePath)
{
    std::string path = findIgnoringCase(files, tablePath);
    FileStatus status;
    // Only a status read that succeeds and finds nothing rules the table out.
    if (files.statusOf(path, status) == 0 && !status.exists)
        return std::nullopt;
    return path;
}

} // namespace tw
