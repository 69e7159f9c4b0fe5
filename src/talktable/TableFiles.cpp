#include "talktable/TableFiles.h"

#include "fileio/NameIgnoringCase.h"
#include "talktable/TalkTableFile.h"

namespace tw {

TableFiles tableFilesFor(FileSystem& files, const std::string& tablePath)
{
    return {findIgnoringCase(files, tablePath), findIgnoringCase(files, backupPathFor(tablePath))};
}

} // namespace tw
