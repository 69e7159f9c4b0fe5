#pragma once

#include <string>
#include <string_view>

namespace tw {

// The folder of a path, without its trailing "/": "." for a bare name, "/" for a name in the root.
std::string folderOf(std::string_view path);

// The path with its extension (from the last "." after the last "/") replaced by `extension`
// (which brings its own "."), or with `extension` appended when it has none.
std::string withExtension(std::string_view path, std::string_view extension);

// The file name of a path: what follows its last "/".
std::string_view fileNameOf(std::string_view path);

// The path made absolute against the current folder, with "." and ".." taken out as written
// (links are not followed): the same file named the same way from any folder.
std::string absolutePath(std::string_view path);

} // namespace tw
