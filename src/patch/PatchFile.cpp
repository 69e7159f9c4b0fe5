/*
 * Writes marked entries to patch files and reads patch files back into changes. Export builds the
 * whole patch in memory from the entries marked 1, writes it, and clears those marks only after
 * the write succeeds. Reading takes a file's bytes, checks its records and hands back records
 * whose texts point into those bytes, which a shared pointer holds.
 */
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
        // The patch is built before the write starts, so running out of memory here leaves the
        // file and every mark as they were.
        TW_TRY(replaceFileContents(fileSystem, path, markedEntriesPatch(table)));
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to write \"" + path + "\".");
    }
    for (std::uint32_t n = 0; n < table.EntryCount(); ++n) {
        if (table.PatchMark(n) == 1)
            table.setPatchMark(n, 0);
    }
    return Result::success();
}

Result readPatchChanges(std::string contents, const std::string& where, std::uint32_t entryCount,
                        PatchChanges& changes)
{
    // The records' texts stay where they lie in the file's bytes.
    PatchChanges read;
    // The result is built in a local and moved into `changes` only on success, so `changes` stays
    // as it was when the bytes cannot be held or a record is refused.
    try {
        read.bytes = std::make_shared<const std::string>(std::move(contents));
        TW_TRY(parsePatchRecords(*read.bytes, entryCount, where, read.records));
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to read \"" + where + "\".");
    }
    changes = std::move(read);
    return Result::success();
}

Result readPatchFileChanges(FileSystem& fileSystem, const std::string& path, std::uint32_t entryCount,
                            PatchChanges& changes)
{
    std::string contents;
    try {
        TW_TRY(readWholeFile(fileSystem, path, contents, FileLock::Exclusive));
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to read \"" + path + "\".");
    }
    return readPatchChanges(std::move(contents), path, entryCount, changes);
}

} // namespace tw
