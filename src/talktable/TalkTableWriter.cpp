/*
 * Writes a loaded table through replaceFile, which gets the writing as a callback: the header,
 * then every entry record in one piece, then each entry's TextLength bytes back to back in entry
 * order.
 */
#include "talktable/TalkTableFile.h"

#include "base/PathParts.h"

#include "fileio/ReplaceFile.h"

namespace tw {
namespace {

Result writeTable(const TalkTable& table, SequentialWriter& writer)
{
    TW_TRY(writer.write(reinterpret_cast<const char*>(&table.header()), HeaderSize));
    const std::uint32_t count = table.EntryCount();
    // With no entries, entry(0) would index an empty vector, so the record write is skipped.
    if (count > 0)
        TW_TRY(writer.write(reinterpret_cast<const char*>(&table.entry(0)), std::size_t(count) * EntrySize));
    for (std::uint32_t i = 0; i < count; ++i) {
        // An entry without a buffer gives an empty view, so it adds no bytes.
        std::string_view text = table.textBytes(i);
        TW_TRY(writer.write(text.data(), text.size()));
    }
    return Result::success();
}

} // namespace

Result writeTalkTable(FileSystem& fileSystem, const TalkTable& table, const std::string& path,
                      const std::string& backupPath)
{
    if (!table.hasBeenLoaded())
        return Result::refused("No talk table has been loaded, so nothing was written to \"" + path + "\".");
    return replaceFile(fileSystem, path, backupPath, [&table](SequentialWriter& writer) { return writeTable(table, writer); });
}

std::string backupPathFor(const std::string& path)
{
    return withExtension(path, ".bak");
}

} // namespace tw
