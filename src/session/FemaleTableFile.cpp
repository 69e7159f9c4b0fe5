/*
 * Reads the female table that belongs beside a table and reports how it may be used. A file that
 * is not found is no error and gives no table, one that cannot be read gives no table and the read
 * failure, and one whose entry count differs from the table's is kept but read-only, with a
 * warning.
 */
#include "session/FemaleTableFile.h"

#include "base/AsciiCase.h"
#include "base/PathParts.h"
#include "talktable/TableFiles.h"
#include "talktable/TalkTableFile.h"

namespace tw {

FemaleTableFile readFemaleTable(FileSystem& files, const std::string& path, const TalkTable& table,
                                const std::string& tablePath)
{
    FemaleTableFile female;
    // When no file is found, the result is returned as it was made: no table, not read-only,
    // success.
    const std::optional<std::string> found = findExistingTable(files, path);
    if (!found)
        return female;
    auto read = std::make_unique<TalkTable>();
    female.read = readTalkTable(files, *found, *read);
    if (!female.read.ok())
        return female;
    female.table = std::move(read);
    if (female.table->EntryCount() != table.EntryCount()) {
        female.readOnly = true;
        female.read = Result::warning("The female table \"" + *found + "\" has " +
                                      std::to_string(female.table->EntryCount()) + " entries and \"" + tablePath +
                                      "\" has " + std::to_string(table.EntryCount()) +
                                      "; the game needs them equal, so the female table is left as it is.");
    }
    return female;
}

FemaleTableFile readFemaleTableBeside(FileSystem& files, const std::string& tablePath, const TalkTable& table)
{
    const std::string_view name = fileNameOf(tablePath);
    if (!equalsIgnoringAsciiCase(name, "dialog.tlk"))
        return {};
    // The folder is the path up to its file name, with the separator kept, so the female table's
    // name is appended directly.
    const std::string folder = tablePath.substr(0, tablePath.size() - name.size());
    return readFemaleTable(files, folder + std::string(FemaleTableName), table, tablePath);
}

} // namespace tw
