#include "patch/PatchFile.h"

#include "fileio/ReplaceFile.h"
#include "fileio/WholeFile.h"
#include "patch/PatchRecord.h"

#include <memory>
#include <new>

namespace tw {
std::string markedEntriesPatch(const TalkTable& table)
{
    std::string patch;
    for (std::uint32_t n = 0; n < table.EntryCount(); ++n) {
        if (table.PatchMark(n) == 1)
            appendPatchRecord(patch, n, table.entry(n).TextLength, table.textBytes(n));
    }
    return patch;
}

Result exportPatch(FileSystem& fileSystem, TalkTable& table, const std::string& path)
{
    try {
        TW_TRY(replaceFileContents(fileSystem, path, markedEntriesPatch(table)));
    } catch (const std::bad_alloc&) {
        return Result::failure("There is not enough memory to write \"" + path + "\".");
    }
    for (std::uint32_t n = 0; n < table.EntryCount(); ++n) {
        if (table.PatchMark(n) == 1)
            table.setPatchMark(n, 0);
    }
    return Result::success();
}

Result importPatchContents(TalkTable& table, std::string contents, const std::string& where,
                           std::size_t* changedTexts)
{
    // The records' texts stay where they lie in the file's bytes, which the table then holds.
    auto block = std::make_unique<const std::string>(std::move(contents));
    std::vector<PatchRecord> records;
    try {
        TW_TRY(parsePatchRecords(*block, table.EntryCount(), where, records));
    } catch (const std::bad_alloc&) {
        return Result::failure("There is not enough memory to read \"" + where + "\".");
    }
    table.holdTexts(std::move(block));
    const std::size_t changed = table.exchangeTexts(records);
    if (changedTexts)
        *changedTexts = changed;
    return Result::success();
}

Result importPatch(FileSystem& fileSystem, TalkTable& table, const std::string& path, std::size_t* changedTexts)
{
    std::string contents;
    try {
        TW_TRY(readWholeFile(fileSystem, path, contents, FileLock::Exclusive));
    } catch (const std::bad_alloc&) {
        return Result::failure("There is not enough memory to read \"" + path + "\".");
    }
    return importPatchContents(table, std::move(contents), path, changedTexts);
}

} // namespace tw
