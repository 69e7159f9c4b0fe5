#include "session/FemaleTableFile.h"

#include "fileio/NameIgnoringCase.h"
#include "talktable/TalkTableFile.h"

namespace tw {

FemaleTableFile readFemaleTable(FileSystem& files, const std::string& path, const TalkTable& table,
                                const std::string& tablePath)
{
    FemaleTableFile female;
    const std::string found = findIgnoringCase(files, path);
    FileStatus status;
    if (files.statusOf(found, status) == 0 && !status.exists)
        return female;
    auto read = std::make_unique<TalkTable>();
    female.read = readTalkTable(files, found, *read);
    if (!female.read.ok())
        return female;
    female.table = std::move(read);
    if (female.table->EntryCount() != table.EntryCount()) {
        female.readOnly = true;
        female.read = Result::failure("The female table \"" + found + "\" has " +
                                      std::to_string(female.table->EntryCount()) + " entries and \"" + tablePath +
                                      "\" has " + std::to_string(table.EntryCount()) +
                                      "; the game needs them equal, so the female table is shown read-only.");
    }
    return female;
}

} // namespace tw
