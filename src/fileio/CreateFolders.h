#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"

#include <string>

namespace tw {

// Creates `folder` and every folder above it that is missing; a folder already there is no failure.
Result createFolderWithParents(FileSystem& fileSystem, const std::string& folder);

} // namespace tw
