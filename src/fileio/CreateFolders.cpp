#include "fileio/CreateFolders.h"

#include "base/PathParts.h"
#include "base/SystemError.h"

#include <cerrno>

namespace tw {
namespace {

Result folderFailure(const std::string& folder, int error)
{
    return Result::systemFailure(error, "Cannot create the folder \"" + folder + "\": " + systemError(error) + ".");
}

} // namespace

Result createFolderWithParents(FileSystem& fileSystem, const std::string& folder)
{
    FileStatus status;
    if (int error = fileSystem.statusOf(folder, status))
        return folderFailure(folder, error);
    // A link is taken to name a folder; if it does not, creating a file in it says so.
    if (status.exists)
        return status.isFolder || status.isSymbolicLink ? Result::success() : folderFailure(folder, ENOTDIR);
    const std::string parent = folderOf(folder);
    if (parent != folder)
        TW_TRY(createFolderWithParents(fileSystem, parent));
    const int error = fileSystem.createFolder(folder);
    return error == 0 || error == EEXIST ? Result::success() : folderFailure(folder, error);
}

} // namespace tw
