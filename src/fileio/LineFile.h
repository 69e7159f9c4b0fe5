#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// A small file of records, one a line, that the program keeps for the user (a word list, what was
// dismissed). Lines end in LF; empty lines are no records.

// The records of the file at `path`; a missing file has none.
Result readLines(FileSystem& fileSystem, const std::string& path, std::vector<std::string>& lines);

// Adds `line` (which holds no line break) to the file as it is on disk now, unless it is there
// already, creating the file and its folders when missing. The file is replaced whole: on failure
// it is as it was.
Result addLine(FileSystem& fileSystem, const std::string& path, std::string_view line);

// Changes the records of the file as it is on disk now by `change` and replaces the file whole with
// them, creating it and its folders when missing; on failure it is as it was. A change that leaves
// the records as they were writes nothing.
Result changeLines(FileSystem& fileSystem, const std::string& path,
                   const std::function<void(std::vector<std::string>& lines)>& change);

} // namespace tw
