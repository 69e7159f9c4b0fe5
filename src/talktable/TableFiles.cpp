#include "talktable/TableFiles.h"

#include "fileio/NameIgnoringCase.h"
#include "talktable/TalkTableFile.h"

namespace tw {

TableFiles tableFilesFor(const std::string& tablePath)
{
    return {findIgnoringCase(tablePath), findIgnoringCase(backupPathFor(tablePath))};
}

} // namespace tw
