#pragma once

#include "base/Result.h"
#include "fileio/ExclusiveFile.h"
#include "fileio/FileSystem.h"

#include <optional>
#include <string>

namespace tw {

// Reads the whole file at `path` into `bytes`, holding its lock meanwhile when `lock` asks for it.
// Any failure (no such file, a folder in its place, no permission, locked) is returned with its reason.
Result readWholeFile(FileSystem& fileSystem, const std::string& path, std::string& bytes, FileLock lock);

// The same, except that a file that does not exist is no failure: `bytes` is then empty (nullopt).
Result readWholeFileIfPresent(FileSystem& fileSystem, const std::string& path, std::optional<std::string>& bytes,
                              FileLock lock);

} // namespace tw
