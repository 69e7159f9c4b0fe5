#pragma once

#include "fileio/FileSystem.h"

#include <string>
#include <string_view>

namespace tw {

// The file that Windows' file services, which ignore the letter case of names, open for `path`:
// `path` itself when its folder holds that name; otherwise the one name in its folder that differs
// from it only in the case of ASCII letters (the first in byte order when several do); otherwise
// `path`, also when the folder cannot be read. Only the last part of the path is looked up so.
std::string findIgnoringCase(FileSystem& files, const std::string& path);

// The path below `folder` that `relative` ("/" between its parts) names, each part looked up in
// turn as findIgnoringCase looks up the last one: what a case-insensitive file system would open.
std::string findBelowIgnoringCase(FileSystem& files, const std::string& folder, std::string_view relative);

} // namespace tw
