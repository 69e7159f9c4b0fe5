#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "talktable/TalkTable.h"

#include <memory>
#include <string>
#include <string_view>

namespace tw {

// The female table of a folder as read beside its table.
struct FemaleTableFile {
    std::unique_ptr<TalkTable> table; // null when there is none or it cannot be read
    // Another entry count than the table's: the game needs them equal, so it is never changed.
    bool readOnly = false;
    // Why it is not held (a file that cannot be read) or held read-only; success otherwise, also
    // when there is none.
    Result read = Result::success();
};

// Reads the female table at `path` (a file system path ending in FemaleTableName), found whatever
// the letter case of its name, beside `table`, which `tablePath` names in a message.
FemaleTableFile readFemaleTable(FileSystem& files, const std::string& path, const TalkTable& table,
                                const std::string& tablePath);

// The same for the female table beside the table at `tablePath`, when that is a dialog.tlk (in any
// letter case); a table of another name has none.
FemaleTableFile readFemaleTableBeside(FileSystem& files, const std::string& tablePath, const TalkTable& table);

} // namespace tw
